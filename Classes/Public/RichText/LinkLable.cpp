/*
 * Draws a label's underline and uses that same line as the switch for touches. While line_ is null
 * the label ignores them; once it is set, a touch inside the label's box is claimed, and its end
 * and its longer vertical moves go to the delegate.
 */
#include "Classes/Public/RichText/LinkLable.h"

#include <cmath>

#include "Platform/Render/Sprite.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Files.h"

using namespace platform;

namespace {

// Points
constexpr float kLineDrop = 1;
constexpr float kDragDistance = 10;

}  // namespace

Ref<LinkLable> LinkLable::create(std::string text, const std::string& fontFile, float fontSize,
                                 Size dimensions, HAlign align, VAlign verticalAlign) {
    return make<LinkLable>(
        std::move(text),
        TextStyle{.font = files::fileExists(files::resourcePath(fontFile)) ? fontFile : kRegularFont,
                  .size = fontSize,
                  .align = align,
                  .verticalAlign = verticalAlign,
                  .box = dimensions});
}

void LinkLable::enableLinkLine(Color color, int heightInPixels) {
    // The old line goes first, so calling this again replaces it, and a height of 0 or less takes
    // the underline and the touches away.
    removeChild(std::exchange(line_, nullptr));
    if (heightInPixels <= 0) return;
    const float pixelsAPoint = Stage::get().frameSize().height / visibleSize().height;
    line_ = Sprite::create({size().width, heightInPixels / pixelsAPoint}, color);
    line_->setAnchor(kAnchorBottomLeft);
    line_->setPositionY(-kLineDrop);
    addChild(line_);
}

TouchClaim LinkLable::claimTouch(const Touch& touch) {
    return swallowsTouchAt(touch.location) ? TouchClaim::Swallow : TouchClaim::Ignore;
}

bool LinkLable::swallowsTouchAt(Vec2 worldPoint) const {
    return line_ && containsWorldPoint(worldPoint);
}

void LinkLable::followTouch(TouchPhase phase, const Touch& touch) {
    if (!delegate_) return;
    // The end is reported after a drag as well, so it is for the delegate to tell a click from a
    // drag.
    if (phase == TouchPhase::Ended) delegate_->labelClicked(this);
    if (phase == TouchPhase::Moved && std::abs(touch.location.y - touch.start.y) > kDragDistance)
        delegate_->labelMoved(touch);
}
