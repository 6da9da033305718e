/*
 * Draws a picture's swept sector as a fan of triangles round its centre, and animates it. The
 * action changes the percent at each update, and drawing builds the fan anew from the current
 * percent and direction, so no geometry is kept between frames.
 */
#include "Platform/Render/RadialProgress.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/Renderer.h"

namespace platform {
namespace {

constexpr int kOctants = 8;  // no triangle reaches round a corner

class ProgressTo final : public Action {
public:
    ProgressTo(float duration, float percent) : Action(duration), to_(percent) {}

    ActionRef clone() const override { return make<ProgressTo>(duration(), to_); }

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        ring_ = dynamic_cast<RadialProgress*>(target);
        // Read at the start rather than at creation, so the sweep goes on from what the ring
        // shows; with another type of target, update() does nothing.
        if (ring_) from_ = ring_->percent();
    }

    void update(float t) override {
        if (ring_) ring_->setPercent(std::lerp(from_, to_, t));
    }

private:
    RadialProgress* ring_ = nullptr;
    float from_ = 0;
    float to_;
};

}  // namespace

Ref<RadialProgress> RadialProgress::create(const Picture& picture) {
    const auto ring = make<RadialProgress>();
    ring->picture_ = picture;
    ring->setSize(ring->picture_.size);
    ring->setAnchor(kAnchorCenter);
    return ring->picture_ ? ring : nullptr;
}

void RadialProgress::setPercent(float percent) {
    // This also bounds the fan in draw(): 100 fills its eight triangles exactly.
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

void RadialProgress::draw(Renderer& renderer, const DrawState& state) {
    const auto vertexAt = [&](Vec2 share) {
        const Rect& area = picture_.area;
        return Vertex{{share.x * size().width, share.y * size().height},
                      {area.left() + share.x * area.size.width, area.top() - share.y * area.size.height}};
    };
    const auto edgeAt = [&](float octant) {
        const float angle = octant * 2 * kPi / kOctants * (reversed_ ? -1 : 1);
        const Vec2 ray{std::sin(angle), std::cos(angle)};
        // Dividing by twice the longer component moves the ray's end from the circle to the
        // picture's border: at octant 1 both are about 0.707, giving 0.5 each, a corner.
        return vertexAt(kAnchorCenter + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y))));
    };

    std::array<Quad, kOctants> triangles;
    std::size_t count = 0;
    // For 30 percent the end is 2.4: two whole octants, then a triangle that stops at 2.4. For 0
    // there are none.
    for (const float end = percent_ / 100 * kOctants; count < end; ++count) {
        const Vertex last = edgeAt(std::min(count + 1.0f, end));
        // The last corner is given twice, which folds the quad into a triangle.
        triangles[count] = {vertexAt(kAnchorCenter), edgeAt(count), last, last};
    }
    renderer.draw({picture_.texture}, {triangles.data(), count}, state, color());
}

ActionRef act::progressTo(float duration, float percent) {
    return make<ProgressTo>(duration, percent);
}

}  // namespace platform
