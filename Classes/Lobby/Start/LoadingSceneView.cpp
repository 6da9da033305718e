// What the loading screen shows.

#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Lobby/Decoration.h"
#include "Classes/Lobby/Start/LoadingScene.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Random.h"
#include "Platform/Render/Label.h"
#include "Platform/Widgets/Bars.h"

using namespace platform;

namespace {

constexpr int kTipCount = 12;
constexpr float kTipWidth = 665;
constexpr int kMarkCount = 8;
constexpr int kFloatingCardTag = 100;

std::string randomTip() {
    // Numbers 1 to 11 name their own texts, STR_LOADING_1 to STR_LOADING_11; 12 stands for the one
    // with the separate key.
    const int number = random::between(1, kTipCount);
    return textOf(number == kTipCount ? "STR_LOADING_END" : format("STR_LOADING_%d", number));
}

// Runs one made action after another on the holder's card, without end.
void keepFloating(Node* holder, ActionRef (*makeCycle)(const Node& card)) {
    // Looked up anew for each cycle, so the motion ends by itself once the holder has no such
    // child.
    Node* card = holder->childByTag(kFloatingCardTag);
    if (!card) return;
    // The call at the end starts the next cycle, which draws fresh random values; a plain repeat
    // would replay the first ones.
    card->runAction(act::sequence({makeCycle(*card), act::call([=] { keepFloating(holder, makeCycle); })}));
}

float randomCycleTime() {
    return random::real(2, 7);
}

}  // namespace

void LoadingScene::buildView() {
    // showProgress() reaches the bar through this pointer, so the layout has to be built first.
    layout_ = addScreenLayout(this, "UI/LoadingScene/LoadingScene.csb", 0, "brannock");
    Node* backdrop = layout_->find("Image");
    addDriftingSuits(backdrop);
    addStars(backdrop);

    Node* panel = layout_->find("Panel");
    const auto tip = Label::create(randomTip(), {.size = 20, .align = HAlign::Center, .maxWidth = kTipWidth});
    tip->setPosition({panel->size().width / 2, panel->size().height / 4});
    panel->addChild(tip);
}

void LoadingScene::showProgress() {
    layout_->find<ProgressBar>("Panel/loading_BarWhite")->setPercent(progress_);
}

void LoadingScene::falshLoadBar() {
    constexpr float kBeat = 0.2f;
    constexpr float kDecay = 0.8f;
    constexpr float kPeakScale = 1.2f;
    if (!layout_) return;
    for (int i = 1; i <= kMarkCount; ++i) {
        layout_->find(format("Panel/Loading_bg/A_%d", i))
            ->runAction(act::sequence({
                // The delay grows with the mark's number and makes the wave: mark 1 starts after
                // 0.2 s and mark 8 after 1.6 s. Each takes 0.2 s to swell and 0.8 s to fade, so
                // the whole wave lasts 2.6 s.
                act::delay(kBeat * static_cast<float>(i)),
                act::together({act::eased(ease::backOut, act::scaleTo(kBeat, kPeakScale)),
                               act::eased(ease::sineOut, act::fadeIn(kBeat))}),
                act::eased(ease::sineOut, act::together({act::scaleTo(kDecay, 1), act::fadeOut(kDecay)})),
            }));
    }
}

void LoadingScene::CardMoveAuto(Node* holder) {
    keepFloating(holder, [](const Node& card) {
        constexpr float kReach = 50;
        constexpr float kSpeed = 8;  // points a second
        constexpr float kRest = 0.1f;
        // The goal is a position in the holder, not an offset, so the card stays within 50 points
        // of the origin on both axes however long it floats.
        const Vec2 goal{random::real(-kReach, kReach), random::real(-kReach, kReach)};
        // Long ways take longer: from (0, 0) to (30, 40) is 50 points, or 6.25 s.
        const float seconds = (goal - card.position()).length() / kSpeed;
        return act::sequence({act::eased(ease::sineInOut, act::moveTo(seconds, goal)), act::delay(kRest)});
    });
}

void LoadingScene::CardScaleAuto(Node* holder) {
    keepFloating(holder, [](const Node&) {
        constexpr float kSmallest = 0.6f;
        constexpr float kLongestRest = 4;
        const float scale = random::real(kSmallest, 1);
        // With the rest of up to 4 s a cycle lasts between 2 and 11 s.
        return act::sequence(
            {act::scaleTo(randomCycleTime(), scale), act::delay(random::real(0, kLongestRest))});
    });
}

void LoadingScene::CardRotationAuto(Node* holder) {
    keepFloating(holder, [](const Node&) {
        constexpr float kTilt = 20;  // degrees
        // The card tips about its x and y axes only and does not turn in its plane.
        const Vec3 tilt{random::real(-kTilt, kTilt), random::real(-kTilt, kTilt), 0};
        return act::rotate3DTo(randomCycleTime(), tilt);
    });
}
