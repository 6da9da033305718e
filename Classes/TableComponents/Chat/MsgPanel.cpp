/*
 * Shows a bubble with a text or the countdown of a voice, lets it rise into place and has it
 * remove itself when its time is up. Both init overloads take the layout through loadContent and
 * size the background for their content before they call rise, which depends on the final width. A
 * text leaves when the action sequence on its label ends, a voice when its TimerNode fires, and
 * both ways lead to HideLayer. onExit drops the children, so the panel has nothing left to show
 * once it leaves the scene.
 */
#include "Classes/TableComponents/Chat/MsgPanel.h"

#include <algorithm>

#include "Classes/Client/VoiceCache.h"
#include "Classes/Public/Tools/TimerNode.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Layout/Layout.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

// Seconds
constexpr float kRiseTime = 0.2f;
constexpr float kLeaveTime = 0.3f;
constexpr float kReadingTime = 2;
constexpr float kNoticingTime = 0.3f;
// 1.5 * 2 + 0.3 gives 3.3 seconds for a text that fits. One that scrolls gets 2.3 seconds before
// the scroll and 2 after it instead.
constexpr float kWholeTextTime = 1.5f * kReadingTime + kNoticingTime;

// Points
constexpr float kOwnRise = 36.5f;
constexpr float kOthersRise = 17.5f;
constexpr float kLeaveDrop = 30;
constexpr float kScrollSpeed = 100;  // a second
constexpr float kFontSize = 20;
constexpr float kNarrowestText = 140;
constexpr float kTextMargins = 20;
constexpr float kBubbleMargins = 7;
constexpr Size kVoiceBubble{145, 38};

constexpr float kCountdownPlace = 0.7f;  // as a share of the bubble's width
constexpr int kLingerMs = 200;
constexpr const char* kCounterName = "MsgTimerNode";
constexpr const char* kCountdownTimer = "countdown";

}  // namespace

Ref<MsgPanel> MsgPanel::create(const std::string& text, bool ownSeat, float xRatio) {
    return makeAndInit<MsgPanel>(text, ownSeat, xRatio);
}

Ref<MsgPanel> MsgPanel::create(int durationMs, bool ownSeat, float xRatio) {
    return makeAndInit<MsgPanel>(durationMs, ownSeat, xRatio);
}

// The FlashNode in the layout merely marks a place: its position is kept for the voice animation
// and the node itself is removed.
bool MsgPanel::loadContent() {
    const auto layout = loadLayout("UI/GameScene/GameScene_Node_ShowMsg.csb");
    if (!layout) return false;
    addChild(layout, 0, "Content");
    content_ = layout;
    background_ = layout->childByName("ShowBg");
    Node* placeholder = background_->childByName("FlashNode");
    flashPos_ = placeholder->position();
    placeholder->removeFromParent();
    return true;
}

bool MsgPanel::init(const std::string& text, bool ownSeat, float xRatio) {
    if (!loadContent()) return false;
    background_->childByName("Timer")->setVisible(false);
    Node* area = background_->childByName("Panel");
    const auto label = Label::create(text, kRegularFont, kFontSize);
    label->setColor(kBlack);
    area->addChild(label);

    const auto hide = act::call([this] { HideLayer(); });
    // A text 300 wide in an area 200 wide overflows by 100, so it scrolls for 1 second and stops
    // with its right edge on the area's right edge.
    const float overflow = label->size().width - area->size().width;
    if (overflow > 0) {
        label->setAnchor(kAnchorLeft);
        label->setPosition({0, area->size().height / 2});
        label->runAction(act::sequence({act::delay(kReadingTime + kNoticingTime),
                                        act::moveBy(overflow / kScrollSpeed, {-overflow, 0}),
                                        act::delay(kReadingTime), hide}));
    } else {
        // The bubble is fitted to a text that needs no scroll. A text 50 wide still counts as 140,
        // which makes the area 160 and the background 167. The area is centred last, because its
        // place depends on the new background width.
        area->setSize({std::max(label->size().width, kNarrowestText) + kTextMargins, area->size().height});
        background_->setSize({area->size().width + kBubbleMargins, background_->size().height});
        area->setPositionX(background_->size().width / 2);
        label->setPosition(area->size().center());
        label->runAction(act::sequence({act::delay(kWholeTextTime), hide}));
    }
    rise(ownSeat, xRatio);
    return true;
}

bool MsgPanel::init(int durationMs, bool ownSeat, float xRatio) {
    const auto waves = loadLayout("Animation/SoundFalsh.csb");
    if (!waves || !loadContent()) return false;
    background_->setSize(kVoiceBubble);
    background_->childByName("Panel")->setVisible(false);
    background_->childByName("Timer")->setPositionX(kVoiceBubble.width * kCountdownPlace);

    // Has to be added before the first showCountdown, which finds the timer by this name. The
    // bubble outlasts the voice by kLingerMs.
    addChild(TimerNode::createTimer(TimerNode::kMillisecondsDown, plausibleVoiceMs(durationMs) + kLingerMs,
                                    [this] { HideLayer(); }),
             0, kCounterName);
    showCountdown();
    scheduleEveryFrame(kCountdownTimer, [this](float) { showCountdown(); });

    waves->setPosition(flashPos_);
    background_->addChild(waves, 0, "flashnode");
    waves->loop();
    rise(ownSeat, xRatio);
    return true;
}

void MsgPanel::rise(bool ownSeat, float xRatio) {
    // The background moves left and the pointer inside it moves right by the same amount, so the
    // pointer stays over the origin. With a width of 145 and a ratio of 0.8, the shift is 116.
    const Vec2 shift{background_->size().width * xRatio, 0};
    background_->setPosition(background_->position() - shift);
    Node* pointer = background_->childByName("Point");
    pointer->setPosition(pointer->position() + shift);

    content_->setOpacity(0);
    content_->setPosition({0, ownSeat ? -kOwnRise : -kOthersRise});
    content_->runAction(act::together({act::moveTo(kRiseTime, {}), act::fadeIn(kRiseTime)}));
}

void MsgPanel::showCountdown() {
    const auto* counter = childByName<TimerNode>(kCounterName);
    if (!counter) return;
    // Whole seconds, cut and not rounded: 2999 ms shows as 2. A timer that has run past its end
    // shows 0.
    background_->childByName<Text>("Timer")->setText(
        format("%lld s", std::max<long long>(counter->getTimer_s() / 1000, 0)));
}

void MsgPanel::HideLayer() {
    // content_ is null after onExit, and leaving_ lets one call through, so the leaving animation
    // cannot start twice. A rise still under way is stopped first, or it would pull against the
    // drop.
    if (!content_ || std::exchange(leaving_, true)) return;
    content_->stopAllActions();
    content_->runAction(
        act::sequence({act::together({act::moveBy(kLeaveTime, {0, -kLeaveDrop}), act::fadeOut(kLeaveTime)}),
                       act::call([this] { removeFromParent(); })}));
}

void MsgPanel::onExit() {
    // The countdown goes first because it writes through background_, which the next line clears.
    unschedule(kCountdownTimer);
    content_ = background_ = nullptr;
    removeAllChildren();
}
