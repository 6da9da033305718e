/*
 * Shows toasts that slide in from above, present their text and slide out again. CallTipsTop()
 * builds the toast, sends off the one before it, adds the new one to the layer and starts it with
 * ShowTipsTop(). The text then decides the end: two scrolling passes or a fixed time lead to
 * HideTipsTop(), which removes the toast. showing_ and moving_ keep these steps apart, so a call
 * at the wrong moment does nothing.
 */
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr int kReplacedToastZ = 8997;
constexpr float kSlideTime = 0.3f;
constexpr float kTimedToastSeconds = 5;
constexpr float kScrollSpeed = 100;  // points a second
constexpr float kPauseAfterPass = 0.1f;
constexpr int kPasses = 2;

}  // namespace

void TipsBox::CallTipsTop(TipsBoxType type, const std::string& text, Node* layer) {
    CallTipsTop(type, TipsBoxTopInfo{type, text}, {}, layer);
}

void TipsBox::CallTipsTop(TipsBoxType type, const TipsBoxTopInfo& info, ToastHandler handler, Node* layer) {
    if (isRunningScreen(SceneId::Splash) || isRunningScreen(SceneId::Loading)) return;
    if (!layer) layer = screens().GetRunSceneLayerByID();
    const auto toast = layer && isToast(type) ? createTopTips(info, std::move(handler)) : nullptr;
    if (!toast) return;
    if (auto* old = layer->childByTag<TipsBox>(kToastTag)) {
        old->setZ(kReplacedToastZ);
        // Without its tag the old toast is no longer found as the current one while it slides out.
        old->setTag(kNoTag);
        // Does nothing while the old toast is still sliding in; that one then leaves when its own
        // text is done.
        old->HideTipsTop();
    }
    layer->addChild(toast, kToastTag, kToastTag);
    toast->ShowTipsTop(info);
}

Ref<TipsBox> TipsBox::createTopTips(const TipsBoxTopInfo& info, ToastHandler handler) {
    const auto toast = make<TipsBox>();
    return toast->initTopTips(info, std::move(handler)) ? toast : nullptr;
}

bool TipsBox::initTopTips(const TipsBoxTopInfo& info, ToastHandler handler) {
    if (!isToast(info.type)) return false;
    // Stores the type, by which onEnter() knows not to build a box and onExit() to remove the
    // toast.
    init(info.type, {}, {}, {}, {});
    const Node* layout = addScreenLayout(this, "UI/TipsBox/Tips_topScrollLayer.csb", 0, "TipTop");
    auto* banner = layout ? layout->find<Widget>("TipBg") : nullptr;
    if (!banner || !banner->find("Panel")) return false;

    banner_ = banner;
    restPosition_ = banner->position();
    // Waits one banner height above its place: with a rest position of 700 and a height of 60 it
    // starts at 760.
    banner->setPositionY(restPosition_.y + banner->size().height);
    if (info.hasButton && handler) {
        banner->setTag(info.tag);
        banner->onTouch([info, handler](Widget*, TouchPhase phase) { handler(info, phase); });
    }
    return true;
}

void TipsBox::ShowTipsTop(const TipsBoxTopInfo& info) {
    if (!banner_ || showing_ || moving_) return;
    // moving_ is cleared on arrival, while showing_ stays set until HideTipsTop().
    showing_ = moving_ = true;
    banner_->runAction(
        act::sequence({act::moveTo(kSlideTime, restPosition_), act::call([this] { moving_ = false; })}));
    Node* panel = banner_->find("Panel");
    type_ == TipsBoxType::ScrollingToast ? scrollText(info.text, panel) : showTimedText(info.text, panel);
}

void TipsBox::scrollText(const std::string& text, Node* panel) {
    const auto line = Text::create(text, {.size = 20});
    // The line enters at the right edge and leaves fully at the left. In a panel 600 wide, a line
    // of 400 travels 1000 points, which takes 10 s a pass. With both pauses the toast begins to
    // leave after 20.2 s.
    const Vec2 start{panel->size().width, panel->size().height / 2};
    const Vec2 end{-line->size().width, start.y};
    line->setAnchor(kAnchorLeft);
    line->setPosition(start);
    panel->addChild(line);
    // The pass begins by placing the line at the start, or the second one would begin where the
    // first ended.
    const ActionRef pass = act::sequence(
        {act::place(start), act::moveTo((start.x - end.x) / kScrollSpeed, end), act::delay(kPauseAfterPass)});
    line->runAction(act::sequence({act::repeat(pass, kPasses), act::call([this] { HideTipsTop(); })}));
}

void TipsBox::showTimedText(const std::string& text, Node* panel) {
    const auto line = Text::create(
        text,
        {.size = 22, .align = HAlign::Center, .maxWidth = panel->size().width, .overflow = Overflow::Shrink});
    line->setPosition(panel->size().center());
    panel->addChild(line);
    // The time counts from the start of the slide-in, so the banner rests for about 4.7 s.
    scheduleOnce("hide", kTimedToastSeconds, [this] { HideTipsTop(); });
}

void TipsBox::HideTipsTop() {
    if (!showing_ || moving_) return;
    showing_ = false;
    moving_ = true;
    banner_->runAction(
        act::sequence({act::moveTo(kSlideTime, restPosition_ + Vec2{0, banner_->size().height}),
                       act::call([this] { removeFromParent(); })}));
}
