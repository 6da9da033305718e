/*
 * The geometry that needs more than plain arithmetic: lengths, overlaps, bounding boxes and
 * inverses.
 */
#include "Platform/Base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Vec2::length() const {
    return std::hypot(x, y);
}

float Vec3::length() const {
    return std::hypot(x, y, z);
}

Rect Rect::intersection(const Rect& other) const {
    const Vec2 low{std::max(left(), other.left()), std::max(bottom(), other.bottom())};
    const Vec2 high{std::min(right(), other.right()), std::min(top(), other.top())};
    // Rectangles that only touch pass this test and give a width or height of 0 at the shared
    // edge.
    if (high.x < low.x || high.y < low.y) return {low, {}};
    return {low, {high.x - low.x, high.y - low.y}};
}

Rect Transform::apply(const Rect& rect) const {
    const auto [width, height] = rect.size;
    // Absolute values, so that turned or mirrored sides add up. A quarter turn (a = 0, b = 1, c =
    // -1, d = 0) makes 4 by 2 into 2 by 4.
    const Size size{std::abs(a * width) + std::abs(c * height), std::abs(b * width) + std::abs(d * height)};
    return {apply(rect.center()) - size.center(), size};
}

Transform Transform::inverse() const {
    constexpr float kFlat = 1e-12f;
    constexpr float kFarAway = -1e9f;
    const float determinant = a * d - b * c;
    if (std::abs(determinant) < kFlat) return {0, 0, 0, 0, kFarAway, kFarAway};
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}

}  // namespace platform
