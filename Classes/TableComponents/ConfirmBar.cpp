/*
 * Turns the position of a slider's knob into an amount between a minimum and a maximum. Only the
 * track from 13 to 95 percent is used, and that part is stretched to the whole range. Dragging and
 * opening derive the amount from the knob, while setCurValue() derives the knob from the amount;
 * both end in choose(), which keeps the number and its text in step. The widgets are loaded in
 * onEnter() and dropped in onExit(), so opening is refused while the node is not running.
 */
#include "Classes/TableComponents/ConfirmBar.h"

#include <algorithm>

#include "Classes/Engine/Tools/localTools.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Layout/Layout.h"
#include "Platform/Render/Particles.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Widgets/Bars.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr int kLayoutTag = 1000;
constexpr int kParticleZ = -2;
// Comes to 82, kept as a float so that dividing by it does not drop the fraction.
constexpr float kUsablePercent = ConfirmBar::ConfirmBar_MaxPercent - ConfirmBar::ConfirmBar_MinPercent;
constexpr float kFull = 100;
constexpr float kClosedScale = 0.95f;
constexpr float kQuarterTurn = 90;  // the layout stands its slider upright

ActionRef slide(float duration, Vec2 position, float scale, int opacity) {
    return act::eased(ease::sineIn,
                      act::together({act::moveTo(duration, position), act::scaleTo(duration, scale),
                                     act::fadeTo(duration, opacity)}));
}

}  // namespace

Slider* ConfirmBar::getSliderBar() const {
    return find<Slider>("BetBar_Bg/BetBar");
}

Text* ConfirmBar::getTextNode() const {
    return find<Text>("Cmk_Bg/T_Cmk_mValue");
}

void ConfirmBar::onEnter() {
    addChild(loadLayout("UI/GameScene/GameScene_Node_BetBar.csb"), 0, kLayoutTag);
    Slider* slider = getSliderBar();
    slider->knob()->setRotation(kQuarterTurn);
    slider->onChange([this](Slider*) { onSliderMoved(); });
    slider->setEnabled(false);

    mParticle = Particles::create("Particle/x_jiazhutiao.plist");
    mParticle->setRotation(-kQuarterTurn);
    mParticle->setPosition(slider->knobPosition());
    slider->addPart(mParticle, kParticleZ);

    Node* bar = find("BarNode");
    // The layout holds the open position. The hidden one is derived from it, lower by the height
    // of the slider's background.
    mShowPos = bar->position();
    mHidePos = mShowPos - Vec2{0, find("BetBar_Bg")->size().height};
    bar->setPosition(mHidePos);
    bar->setOpacity(0);
    find("Cmk_Bg")->setVisible(false);
    mIsShow = false;
}

void ConfirmBar::onExit() {
    removeAllChildren();
    mParticle = nullptr;
    mIsShow = false;
}

void ConfirmBar::ShowConfirmBar(std::int64_t min, std::int64_t max, float duration) {
    if (mIsShow || !isRunning()) return;
    mIsShow = true;
    mMinValue = min;
    mMaxValue = max;
    getSliderBar()->setPercent(ConfirmBar_MinPercent);
    getSliderBar()->setEnabled(false);
    sounds_.restAt(ConfirmBar_MinPercent);
    UpdateSliderBarPercent();

    // The slider takes no input and the amount box stays hidden until the bar has arrived.
    const auto onOpened = [this] {
        getSliderBar()->setEnabled(true);
        find("Cmk_Bg")->setVisible(true);
    };
    Node* bar = find("BarNode");
    // A closing slide may still be running and would pull the bar the other way.
    bar->stopAllActions();
    bar->runAction(act::sequence({slide(duration, mShowPos, 1, kOpaque), act::call(onOpened)}));
}

std::int64_t ConfirmBar::HideConfirmBar(float duration) {
    if (!std::exchange(mIsShow, false)) return kNotOpen;
    getSliderBar()->setEnabled(false);
    find("Cmk_Bg")->setVisible(false);
    Node* bar = find("BarNode");
    // This also drops the onOpened step of an unfinished opening, which would otherwise enable the
    // slider and show the amount box on a closed bar.
    bar->stopAllActions();
    bar->runAction(slide(duration, mHidePos, kClosedScale, 0));
    return CurBetChip;
}

void ConfirmBar::onSliderMoved() {
    if (!mIsShow) return;
    Slider* slider = getSliderBar();
    // Writing the limited value back keeps the knob itself out of the unused ends of the track.
    slider->setPercent(std::clamp(slider->percent(), ConfirmBar_MinPercent, ConfirmBar_MaxPercent));
    sounds_.moveTo(slider->percent());
    UpdateSliderBarPercent();
}

void ConfirmBar::UpdateSliderBarPercent() {
    const Slider* slider = getSliderBar();
    if (!slider) return;
    const int percent = slider->percent();
    // A knob at 54 gives (54 - 13) / 82 * 100 = 50, so both bars are half full and the amount is
    // taken at a share of 0.5.
    const float fill = std::min((percent - ConfirmBar_MinPercent) / kUsablePercent * kFull, kFull);
    find<ProgressBar>("BetBar_loadingBar1/LoadingBar")->setPercent(fill);
    find<ProgressBar>("BetBar_loadingBar2/LoadingBar")->setPercent(fill);
    mParticle->setPosition(slider->knobPosition());

    choose(amountBetween(mMinValue, mMaxValue, fill / kFull));
    log("CurBetChip = %ld", static_cast<long>(CurBetChip));
    if (percent == ConfirmBar_MaxPercent) log("CurBetChip ConfirmBar_MaxPercent");
    if (percent == ConfirmBar_MinPercent) log("CurBetChip ConfirmBar_MinPercent");
}

void ConfirmBar::setCurValue(std::int64_t value) {
    Slider* slider = getSliderBar();
    if (!slider) return;
    // Unlike std::clamp, this order is defined even if the maximum is below the minimum: the
    // minimum then wins.
    value = std::max(mMinValue, std::min(value, mMaxValue));
    const auto aboveMin = [this](std::int64_t amount) {
        // The difference is taken in unsigned arithmetic, where a very wide range cannot cause
        // signed overflow.
        return static_cast<float>(static_cast<std::uint64_t>(amount) - mMinValue);
    };
    const float share = mMaxValue > mMinValue ? aboveMin(value) / aboveMin(mMaxValue) : 0;
    // The cast drops the fraction. In a range of 100 to 1'100, the value 610 has a share of 0.51,
    // which gives 54.82 and puts the knob at 54.
    slider->setPercent(static_cast<int>(ConfirmBar_MinPercent + kUsablePercent * share));
    UpdateSliderBarPercent();
    // The update has just chosen the amount that belongs to the knob's whole percent, so the exact
    // value has to be chosen again after it.
    choose(value);
}

void ConfirmBar::choose(std::int64_t amount) {
    CurBetChip = amount;
    getTextNode()->setText(localTools::ToChipString(amount, true));
}
