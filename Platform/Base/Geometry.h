/*
 * Small value types for points, sizes, rectangles, transforms and colors, mostly constexpr so that
 * constants can be built from them. A Rect stores its lower left corner and its size, and derives
 * its edges from these, so moving the origin moves the whole. A Transform carries points and
 * rectangles from an inner space to an outer one; products chain such steps, and inverse() leads
 * back.
 */
#pragma once

#include <cstdint>

namespace platform {

// Design points; x grows to the right and y upwards.
struct Vec2 {
    float x = 0;
    float y = 0;

    // Exact, with no tolerance: two results that differ only by rounding are not equal.
    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    float length() const;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr float dot(Vec3 other) const { return x * other.x + y * other.y + z * other.z; }
    // Perpendicular to both, and dependent on their order: (1, 0, 0) with (0, 1, 0) gives (0, 0,
    // 1), and swapped it gives (0, 0, -1).
    constexpr Vec3 cross(Vec3 other) const {
        return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
    }
    float length() const;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator+(Size other) const { return {width + other.width, height + other.height}; }
    constexpr Size operator-(Size other) const { return {width - other.width, height - other.height}; }
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    // Measured from the lower left corner, so 100 by 40 gives (50, 20); Rect::center() adds the
    // origin.
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

// The tests below count on a size that is not negative. With a negative width, right() is less
// than left() and no point is contained.
struct Rect {
    Vec2 origin;  // the lower left corner
    Size size;

    constexpr bool operator==(const Rect&) const = default;
    constexpr float left() const { return origin.x; }
    constexpr float right() const { return origin.x + size.width; }
    constexpr float bottom() const { return origin.y; }
    constexpr float top() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }
    // All four edges belong to the rectangle, so a point on the border between two neighbors lies
    // in both.
    constexpr bool contains(Vec2 point) const {
        return point.x >= left() && point.x <= right() && point.y >= bottom() && point.y <= top();
    }
    // Touching is enough: spans of 0 to 10 and 10 to 20 intersect, though the intersection has no
    // width.
    constexpr bool intersects(const Rect& other) const {
        return left() <= other.right() && other.left() <= right() && bottom() <= other.top() &&
               other.bottom() <= top();
    }
    // Has size 0 when the two do not meet.
    Rect intersection(const Rect& other) const;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
    // The identity by default. The x unit vector turns into (a, b), the y unit vector into (c, d),
    // and the origin moves to (tx, ty).
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // The upright box around the transformed rectangle.
    Rect apply(const Rect& rect) const;
    // First `inner`, then this.
    constexpr Transform operator*(const Transform& inner) const {
        // The order matters, because this transform also acts on the inner translation. Doubling
        // (a = d = 2) times a move by 5 gives tx = 10, while the move times the doubling gives tx
        // = 5.
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // A transform that flattens the plane has no inverse; it then gives one that maps far outside any node.
    Transform inverse() const;
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr bool operator==(const Color&) const = default;
    // Red is in the highest of the three bytes: 0xFF8000 gives 255, 128, 0. The casts drop
    // whatever lies above 24 bits.
    static constexpr Color hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), alpha};
    }
};

inline constexpr Color kWhite = Color::hex(0xFFFFFF);
inline constexpr Color kBlack = Color::hex(0x000000);
inline constexpr int kOpaque = 255;

// Fractions of a width and a height from the lower left corner, so the top is at y = 1.
inline constexpr Vec2 kAnchorBottomLeft{0, 0};
inline constexpr Vec2 kAnchorBottom{0.5f, 0};
inline constexpr Vec2 kAnchorBottomRight{1, 0};
inline constexpr Vec2 kAnchorLeft{0, 0.5f};
inline constexpr Vec2 kAnchorCenter{0.5f, 0.5f};
inline constexpr Vec2 kAnchorRight{1, 0.5f};
inline constexpr Vec2 kAnchorTopLeft{0, 1};
inline constexpr Vec2 kAnchorTop{0.5f, 1};
inline constexpr Vec2 kAnchorTopRight{1, 1};

inline constexpr float kPi = 3.14159265358979f;
constexpr float toRadians(float degrees) {
    return degrees * kPi / 180;
}
constexpr float toDegrees(float radians) {
    return radians * 180 / kPi;
}

}  // namespace platform
