/*
 * Turns quads into batched OpenGL ES 2 draw calls. begin() fixes the target and clears it, draw()
 * moves quads into world space, tints them and files them in a batch, and their vertices reach
 * OpenGL only when flush() sends the batches in the order that `order_` gives. end() flushes, and
 * so does each side of a stencil change, because the stencil state holds for a whole flush. The
 * clip, by contrast, is stored with each batch and becomes its scissor box.
 */
#include "Platform/Render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Render/GpuTime.h"
#include "Platform/Render/Texture.h"

namespace platform {
namespace {

constexpr std::size_t kMostQuadsACall = 0x10000 / 4;  // indices have 16 bits

// Shared by all draw calls and never destroyed. Quad 1 gives 4, 5, 6, 4, 6, 7; the last quad,
// 16383, ends at 4 * 16383 + 3 = 65535, the largest value a GLushort holds.
const std::vector<GLushort>& quadIndices() {
    static const auto& indices = *new std::vector<GLushort>([] {
        std::vector<GLushort> list;
        for (std::size_t quad = 0; quad < kMostQuadsACall; ++quad) {
            for (const int corner : {0, 1, 2, 0, 2, 3})
                list.push_back(static_cast<GLushort>(4 * quad + corner));
        }
        return list;
    }());
    return indices;
}

// One white texel lets quads without a texture use the same shader: the texel times the tint is
// the tint.
Texture* plainWhite() {
    static const auto& texture = *new Ref<Texture>(make<Texture>(Image(1, 1, kWhite)));
    return texture;
}

void setBlend(Blend blend) {
    if (blend == Blend::Replace) return glDisable(GL_BLEND);
    glEnable(GL_BLEND);
    // Colours arrive already multiplied by alpha, so the source factor is never GL_SRC_ALPHA. The
    // two modes that go by the target scale the source by the alpha already there; MaskedByTarget
    // then drops the old colour, while AddedWhereOpaque keeps it and adds.
    const bool byTarget = blend == Blend::MaskedByTarget || blend == Blend::AddedWhereOpaque;
    glBlendFunc(byTarget ? GL_DST_ALPHA : GL_ONE, blend == Blend::Normal           ? GL_ONE_MINUS_SRC_ALPHA
                                                  : blend == Blend::MaskedByTarget ? GL_ZERO
                                                                                   : GL_ONE);
}

// Gives the tinted colour multiplied by its alpha. With opacity 0.5, an opaque colour and a tint
// alpha of 128, alpha is about 0.251, so the alpha channel becomes 64 and a red of 100 under a
// tint red of 255 becomes 25.
Color shade(Color color, Color tint, float opacity) {
    const float alpha = opacity * color.a * tint.a / (255.0f * 255);
    const auto channel = [alpha](int own, int factor) {
        return static_cast<std::uint8_t>(alpha * own * factor / 255 + 0.5f);
    };
    return {channel(color.r, tint.r), channel(color.g, tint.g), channel(color.b, tint.b), channel(255, 255)};
}

// Calls an OpenGL function that takes a rectangle of whole pixels.
void withPixels(void (*function)(GLint, GLint, GLsizei, GLsizei), const Rect& rect) {
    // The edges are rounded, not the size, so that rectangles sharing an edge still meet: from 0.4
    // to 10.6 gives left 0 and width 11.
    const auto left = std::lround(rect.left()), bottom = std::lround(rect.bottom());
    function(left, bottom, std::lround(rect.right()) - left, std::lround(rect.top()) - bottom);
}

}  // namespace

Quad makeQuad(const Rect& box, const Rect& area, Color color) {
    // A texture's rows run downwards, so the area's "top" is its lower edge in the picture.
    return {{{{box.left(), box.bottom()}, {area.left(), area.top()}, color},
             {{box.right(), box.bottom()}, {area.right(), area.top()}, color},
             {{box.right(), box.top()}, {area.right(), area.bottom()}, color},
             {{box.left(), box.top()}, {area.left(), area.bottom()}, color}}};
}

void Renderer::paint(unsigned texture, Size size, const std::vector<Ref<Node>>& nodes) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // A renderer of its own leaves the batches, clip and stencil depth of a frame in progress
    // alone.
    Renderer renderer;
    renderer.begin({framebuffer, {{}, size}, size, true});
    for (Node* node : nodes) node->visit(renderer, {});
    renderer.end();
    glDeleteFramebuffers(1, &framebuffer);
}

void Renderer::begin(const Target& target) {
    target_ = target;
    clip_ = {{}, target.world};
    drawCalls_ = 0;
    const GpuTime timer;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Scissor box and colour mask also limit glClear, and an earlier flush leaves both set, so
    // they are lifted first.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The screen starts opaque black, a texture wholly transparent.
    glClearColor(0, 0, 0, target.framebuffer == 0 ? 1 : 0);
    // No depth is ever tested, but the stencil shares its words with the depth: clearing both fills them,
    // where clearing the stencil alone must keep the depth's bits of every word.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::draw(Material material, std::span<const Quad> quads, const DrawState& state, Color tint) {
    constexpr float kFar = std::numeric_limits<float>::max();
    Vec2 low{kFar, kFar}, high{-kFar, -kFar};
    transformed_.assign(quads.begin(), quads.end());
    for (Quad& quad : transformed_) {
        const Color color = shade(quad[0].color, tint, state.opacity);
        for (Vertex& vertex : quad) {
            vertex = {state.toWorld.apply(vertex.position), vertex.uv, color};
            low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
            high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
        }
    }
    // Without quads, low and high still hold their starting limits and the box means nothing, so
    // emptiness is tested first.
    const Rect box{low, {high.x - low.x, high.y - low.y}};
    if (quads.empty() || !canShow(box)) return;

    if (!material.texture) material.texture = plainWhite();
    // Called for its effect alone: if getting the handle paints or binds anything, that happens
    // here and not first in submit(), between setting the state and drawing with it.
    material.texture->handle();
    // A stencil needs a shader that discards transparent texels, whatever the node asked for, or
    // its whole quads would mark the stencil.
    if (stencilChange_ != 0) material.shader = Shader::skippingTransparent();
    if (!material.shader) material.shader = Shader::standard();
    // Blending a backdrop would cost a software rasteriser dearly.
    if (material.blend == Blend::Normal && material.texture->isOpaque() && quads.size() == 1 &&
        transformed_[0][0].color.a == kOpaque) {
        // At full alpha, Normal blending adds the target times 0, so the target need not be read.
        // Only the first quad's colour is looked at, hence the limit to one quad.
        material.blend = Blend::Replace;
    }

    Batch& batch = batchFor(material, box.intersection(clip_));
    batch.quads.insert(batch.quads.end(), transformed_.begin(), transformed_.end());
}

// The earliest batch that the box may join or start; that leaves the most room for what is drawn later.
Renderer::Batch& Renderer::batchFor(const Material& material, const Rect& box) {
    // Walks back from the batch drawn last. A batch is tested for a match before overlap, so quads
    // may join one they overlap, since they are appended and drawn after its own. With batches A
    // and B, a box matching A joins it if it misses B; if it hits B, the walk stops with place 2
    // and a new batch goes after B.
    const auto overlaps = [&](const Rect& other) { return box.intersects(other); };
    Batch* fitting = nullptr;
    std::size_t place = order_.size();
    for (; place > 0; --place) {
        Batch& batch = batches_[order_[place - 1]];
        if (batch.material == material && batch.clip == clip_) fitting = &batch;
        if (std::any_of(batch.boxes.begin(), batch.boxes.end(), overlaps)) break;
    }
    if (!fitting) {
        // A batch keeps its slot, and only its number moves: moving the batches would move their quads.
        const std::size_t slot = order_.size();
        // The slots in use are 0 to order_.size() - 1 in some order, so this is the first free
        // one. The returned reference lasts only until a later emplace_back(), which may move the
        // batches.
        if (slot == batches_.size()) batches_.emplace_back();
        order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(place), slot);
        fitting = &batches_[slot];
        fitting->material = material;
        fitting->clip = clip_;
        fitting->quads.clear();
        fitting->boxes.clear();
    }
    fitting->boxes.push_back(box);
    return *fitting;
}

// The first flush draws what waits under the old stencil, the second the shape itself. The depth
// changes only afterwards, because the shape is tested against the depth around it: nested in
// depth 1, only pixels at 1 rise to 2, which leaves the intersection. A pixel once raised fails
// the test, so overlapping quads count once.
void Renderer::changeStencil(Node& stencil, const DrawState& state, int change) {
    flush();
    stencilChange_ = change;
    stencil.visit(*this, {state.toWorld});
    flush();
    stencilChange_ = 0;
    stencilDepth_ += change;
}

// All state is set anew, because a texture may have been painted since the last flush.
void Renderer::bindTarget() const {
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    withPixels(glViewport, target_.viewport);
    glEnable(GL_SCISSOR_TEST);
    // A stencil shape writes no colour. The screen's alpha is never written, so it stays at the 1
    // that begin() cleared it to.
    const GLboolean colours = stencilChange_ == 0;
    glColorMask(colours, colours, colours, colours && target_.framebuffer != 0);
    (stencilDepth_ > 0 || stencilChange_ != 0 ? glEnable : glDisable)(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, stencilChange_ > 0 ? GL_INCR : stencilChange_ < 0 ? GL_DECR : GL_KEEP);
    for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
}

void Renderer::flush() {
    const GpuTime timer;
    bindTarget();
    for (const std::size_t slot : order_) submit(batches_[slot]);
    order_.clear();
}

void Renderer::submit(const Batch& batch) {
    const float up = target_.upsideDown ? -1 : 1;
    // Maps the world to -1..1: in a world 800 wide, x = 0, 400 and 800 become -1, 0 and 1. Upside
    // down, the y axis is mirrored, so the world's top lands in a texture's first row.
    const Transform toClip{2 / target_.world.width, 0, 0, 2 * up / target_.world.height, -1, -up};
    const auto [halfWidth, halfHeight] = target_.viewport.size.center();
    const Transform clipToPixels{
        halfWidth, 0, 0, halfHeight, target_.viewport.center().x, target_.viewport.center().y};
    // The scissor box is in framebuffer pixels and ignores the viewport, so the clip is taken
    // through clip space to pixels by hand.
    withPixels(glScissor, (clipToPixels * toClip).apply(batch.clip));
    batch.material.shader->use(toClip);
    glBindTexture(GL_TEXTURE_2D, batch.material.texture->handle());
    setBlend(batch.material.blend);

    for (std::size_t first = 0; first < batch.quads.size(); first += kMostQuadsACall) {
        // The pointers start at this run's first quad, so the indices can start from 0 again:
        // 20000 quads go out as 16384 and then 3616.
        const Vertex& vertex = batch.quads[first][0];
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertex.position);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertex.uv);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &vertex.color);
        const auto count = static_cast<GLsizei>(6 * std::min(batch.quads.size() - first, kMostQuadsACall));
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, quadIndices().data());
        ++drawCalls_;
    }
}

}  // namespace platform
