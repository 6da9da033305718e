#pragma once

#include <array>
#include <span>
#include <vector>

#include "Platform/Render/Material.h"
#include "Platform/Scene/Node.h"

namespace platform {

// Corners in the order lower left, lower right, upper right, upper left.
using Quad = std::array<Vertex, 4>;

// `area` is a part of a texture, as in Picture.
Quad makeQuad(const Rect& box, const Rect& area = {}, Color color = kWhite);

// Collects a frame's quads into as few draw calls as it can: quads join an earlier batch of their material
// when they overlap nothing that was drawn in between.
class Renderer {
public:
    struct Target {
        unsigned framebuffer = 0;
        Rect viewport;  // pixels
        Size world;     // the points that fill the viewport
        bool upsideDown = false;
    };

    // Draws the nodes into an OpenGL texture, at once.
    static void paint(unsigned texture, Size size, const std::vector<Ref<Node>>& nodes);

    void begin(const Target& target);
    void end() { flush(); }

    void draw(Material material, std::span<const Quad> quads, const DrawState& state, Color tint = kWhite);

    // Whether any of a box in the world can show.
    bool canShow(const Rect& box) const { return clip_.size.width > 0 && box.intersects(clip_); }

    // Nothing shows outside the box while `drawContent` runs.
    template <class Draw>
    void clipTo(const Rect& box, Draw drawContent) {
        const Rect outer = std::exchange(clip_, clip_.intersection(box));
        if (clip_.size.width > 0 && clip_.size.height > 0) drawContent();
        clip_ = outer;
    }

    // Nothing shows where the stencil node is wholly transparent while `drawContent` runs.
    template <class Draw>
    void clipToShape(Node& stencil, const DrawState& state, Draw drawContent) {
        changeStencil(stencil, state, +1);
        drawContent();
        changeStencil(stencil, state, -1);
    }

    int drawCalls() const { return drawCalls_; }  // since begin()

private:
    struct Batch {
        Material material;
        Rect clip;
        std::vector<Quad> quads;
        std::vector<Rect> boxes;  // one for each draw() that it holds
    };

    Batch& batchFor(const Material& material, const Rect& box);
    void changeStencil(Node& stencil, const DrawState& state, int change);
    void flush();
    void bindTarget() const;
    void submit(const Batch& batch);

    Target target_;
    Rect clip_;
    std::vector<Batch> batches_;      // kept with their memory; only the first `order_.size()` count
    std::vector<std::size_t> order_;  // of the batches in use, as they are drawn
    std::vector<Quad> transformed_;
    int stencilDepth_ = 0;
    int stencilChange_ = 0;  // not 0 while a stencil is drawn
    int drawCalls_ = 0;
};

}  // namespace platform
