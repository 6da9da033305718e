/*
 * Shows a percentage by giving an inner sprite that share of the widget's width. Setters, the
 * progress animation and the slider's touches all pass through fillTo(), which clamps the value
 * and refreshes the look. The slider extends the same refresh to place its knob.
 */
#include "Platform/Widgets/Bars.h"

#include <algorithm>
#include <cmath>

#include "Platform/Actions/Actions.h"
#include "Platform/Render/Sprite.h"

namespace platform {
namespace {

constexpr float kFull = 100;
// A tag of its own lets a new value stop the movement without ending the widget's other actions.
constexpr int kMoveTag = kNoTag + 1;
constexpr float kLeastTouchHeight = 48;

}  // namespace

Bar::Bar() : bar_(make<Sprite>()) {
    bar_->setAnchor(kAnchorBottomLeft);
    addPart(bar_);
}

void Bar::setBarPicture(const std::string& name) {
    bar_->setPicture(name);
    refreshLook();
}

void Bar::fillTo(float percent) {
    percent_ = std::clamp(percent, 0.f, kFull);
    refreshLook();
}

void Bar::copySettings(const Widget& model) {
    const auto& other = static_cast<const Bar&>(model);
    percent_ = other.percent_;
    bar_->setPicture(other.bar_->pictureName());
}

Size Bar::contentSize() const {
    // Without a track picture the fill's picture gives the size.
    return picture().empty() ? bar_->picture().size : Widget::contentSize();
}

void Bar::updateLook() {
    const float share = percent_ / kFull;
    const Picture& whole = bar_->picture();
    // At 25 percent a picture 200 wide is cropped to its left 50, so that the narrower sprite
    // shows a part and not a squeezed whole.
    if (whole.insets == Insets{}) bar_->crop({{}, {whole.size.width * share, whole.size.height}});
    bar_->setSize({size().width * share, size().height});
}

void Bar::draw(Renderer&, const DrawState&) {
    bar_->setColor(color());
}

void ProgressBar::setPercent(float percent) {
    // Otherwise a movement still under way would overwrite the new value in its next step.
    stopActionsByTag(kMoveTag);
    fillTo(percent);
}

void ProgressBar::moveToPercent(float target, float acceleration) {
    const float from = percent();
    const float to = std::clamp(target, 0.f, kFull);
    // No acceleration would mean a division by zero below, so the bar jumps to the target.
    if (acceleration <= 0) return setPercent(to);
    stopActionsByTag(kMoveTag);
    // From rest, a distance d takes sqrt(2d / a) seconds: 50 percent at an acceleration of 100
    // takes 1 second. The way covered grows with the square of the time, so after half of it the
    // bar has come a quarter of the way.
    const float seconds = std::sqrt(2 * std::abs(to - from) / acceleration);
    runAction(act::animate(seconds, [this, from, to](Node&, float t) { fillTo(std::lerp(from, to, t * t)); }),
              kMoveTag);
}

Slider::Slider() : knob_(make<Sprite>()) {
    setTouchEnabled(true);
    addPart(knob_, 1);
}

void Slider::setKnobPicture(const std::string& name) {
    knob_->setPicture(name);
    refreshLook();
}

Vec2 Slider::knobPosition() const {
    return knob_->position();
}

void Slider::copySettings(const Widget& model) {
    Bar::copySettings(model);
    const auto& other = static_cast<const Slider&>(model);
    knob_->setPicture(other.knob_->pictureName());
    changeHandler_ = other.changeHandler_;
}

void Slider::updateLook() {
    Bar::updateLook();
    knob_->setPosition({size().width * filledPercent() / kFull, size().height / 2});
    knob_->setColor(shaded(kWhite, !isBright() ? kDisabledBrightness : isPressed() ? kPressedBrightness : 1));
    // At either end the knob sticks out by half.
    const Size knob = knob_->boxInParent().size;
    setTouchArea({size().width + knob.width, std::max(knob.height, kLeastTouchHeight)});
}

void Slider::react(TouchPhase phase, const Touch& touch) {
    // The width is a divisor below. The end of a touch leaves the last value standing.
    if ((phase != TouchPhase::Began && phase != TouchPhase::Moved) || size().width <= 0) return;
    const int before = percent();
    // At 50 of a width of 300 this gives 17. A finger beyond either end is clamped by fillTo().
    fillTo(std::round(worldToLocal(touch.location).x / size().width * kFull));
    // The handler is copied first, so that it can replace itself through onChange() while it runs.
    if (const ChangeHandler handler = changeHandler_; handler && percent() != before) handler(this);
}

}  // namespace platform
