#pragma once

#include "Platform/Render/Renderer.h"
#include "Platform/Render/Texture.h"

namespace platform {

// An emitter at the node's origin; it runs from the moment that it enters. Its ".plist" file has one setting
// a line, and each particle draws its values from the ranges:
//
//     picture NAME    rate PER_SECOND   burst COUNT      duration SECONDS (none: for ever)
//     life MIN MAX    speed MIN MAX     angle MIN MAX (degrees, anticlockwise from the right)
//     spread X Y      ring RADIUS (start on a circle and fly outwards)       gravity X Y
//     size MIN MAX    growth FACTOR     spin MIN MAX     from RRGGBBAA    to RRGGBBAA
//     additive 1      trail 1 (particles stay behind when the node moves)
class Particles : public Node {
public:
    struct Recipe;

    // Null when the file is missing.
    static Ref<Particles> create(const std::string& file);

    void restart();
    std::size_t count() const { return particles_.size(); }

protected:
    void onEnter() override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float size;
        float spin;
        float life;
        float age = 0;
    };

    void update(float seconds);
    void emit();

    const Recipe* recipe_ = nullptr;
    Ref<Texture> texture_;
    Rect area_;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
    Transform lastToParent_;
    float time_ = 0;
    float owed_ = 0;  // particles that are due
    bool emitting_ = true;
};

}  // namespace platform
