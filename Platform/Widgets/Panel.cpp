/*
 * Paints an optional colour behind the children with a sprite of its own, which updateLook() keeps
 * at the panel's size, and on request draws the whole tree within a clip rectangle.
 */
#include "Platform/Widgets/Panel.h"

#include "Platform/Render/Renderer.h"
#include "Platform/Render/Sprite.h"

namespace platform {

Panel::Panel() {
    setAnchor(kAnchorBottomLeft);
    keepOwnSize();
}

void Panel::setFill(Color fill) {
    fill_ = fill;
    removePart(std::exchange(filling_, nullptr));
    // A fully transparent fill has no sprite, so filling_ may be null elsewhere.
    if (fill.a == 0) return;
    filling_ = Sprite::create(size(), {fill.r, fill.g, fill.b});
    filling_->setOpacity(fill.a);
    filling_->setAnchor(kAnchorBottomLeft);
    addPart(filling_, kFaceZ - 1);
}

void Panel::copySettings(const Widget& model) {
    const auto& panel = static_cast<const Panel&>(model);
    clips_ = panel.clips_;
    setFill(panel.fill_);
}

void Panel::updateLook() {
    if (filling_) filling_->setSize(size());
}

void Panel::drawTree(Renderer& renderer, const DrawState& state) {
    if (!clips_) return Widget::drawTree(renderer, state);
    renderer.clipTo(state.toWorld.apply(Rect{{}, size()}), [&] { Widget::drawTree(renderer, state); });
}

}  // namespace platform
