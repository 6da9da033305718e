/*
 * Draws an on/off switch from pictures and slides its knob on request. The off background lies
 * over the on one, so its opacity decides which of the two is seen.
 */
#include "Classes/Shop/Settings/SettingButton.h"

#include "Classes/Shop/PlacePicture.h"
#include "Platform/Actions/Actions.h"

using namespace platform;

namespace {

constexpr float kFadeTime = 0.1f;
constexpr float kSlideTime = 0.2f;
constexpr Vec2 kWordShift{18, 0};  // from the middle, to the side that the knob leaves free

}  // namespace

bool SettingButton::init() {
    background_ = ImageView::create("Settings_kaiguan01.png");
    addChild(background_, 0, "SettingButton_bg");
    const Vec2 middle = background_->size().center();
    placePicture(background_, "Settings_on.png", middle - kWordShift);
    offBackground_ = placePicture(background_, "Settings_kaiguan02.png", middle, "offbg");
    knob_ = placePicture(background_, "Settings_huakuai.png", knobPlace(isOn_), "switchIcon");
    if (!offBackground_ || !knob_) return false;
    // Lets the off word fade together with its background.
    offBackground_->setCascadeOpacity(true);
    placePicture(offBackground_, "Settings_off.png", middle + kWordShift);
    setSwitch(isOn_);
    return true;
}

// A track 100 wide and 40 high has an inset of 20, which puts the knob at x 80 for on and x 20 for
// off.
Vec2 SettingButton::knobPlace(bool on) const {
    const Size track = background_->size();
    const float inset = track.height / 2;
    return {on ? track.width - inset : inset, inset};
}

void SettingButton::setSwitch(bool on) {
    isOn_ = on;
    // A fade or slide still running would overwrite the values set here.
    offBackground_->stopAllActions();
    offBackground_->setOpacity(on ? 0 : kOpaque);
    knob_->stopAllActions();
    knob_->setPosition(knobPlace(on));
}

void SettingButton::callSwitch() {
    // The slide of 0.2 seconds outlasts the fade of 0.1, so an idle knob means that both are over.
    if (knob_->hasActions()) return;
    isOn_ = !isOn_;
    offBackground_->runAction(act::fadeTo(kFadeTime, isOn_ ? 0 : kOpaque));
    knob_->runAction(act::moveTo(kSlideTime, knobPlace(isOn_)));
}
