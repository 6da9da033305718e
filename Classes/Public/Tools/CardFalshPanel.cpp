/*
 * Scatters sixteen suit pictures over the visible area, where they turn without end and drift in
 * random directions; once a second, those outside the panel start a new run. setStartRun() starts
 * a picture visibly at once, while RetStartRun() hides it, moves it and fades it in again. Both
 * call scatter(), which stops the old actions, so the drift has to be started after it.
 */
#include "Classes/Public/Tools/CardFalshPanel.h"

#include <cmath>

#include "Platform/Actions/Actions.h"
#include "Platform/Base/Random.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Scene/Stage.h"

using namespace platform;

namespace {

constexpr const char* kClub0 = "Public/Public_Club0.png";
constexpr const char* kClub1 = "Public/Public_Club1.png";
constexpr const char* kDiamond = "Public/Public_Diamond.png";
constexpr const char* kHeart = "Public/Public_Heart.png";
constexpr const char* kSpade0 = "Public/Public_Spade0.png";
constexpr const char* kSpade1 = "Public/Public_Spade1.png";
// Each entry becomes one picture, with its index as the tag by which setStartRun() finds it.
// Repeated names are separate pictures.
constexpr const char* kPictures[] = {kClub0,  kDiamond, kHeart, kSpade0, kClub0,   kClub1, kDiamond, kHeart,
                                     kSpade0, kSpade1,  kClub0, kClub1,  kDiamond, kHeart, kSpade0,  kSpade1};

constexpr Size kOverhang{260, 260};
constexpr int kEdgeMargin = 50;
constexpr float kTripBeyondWidth = 150;
constexpr int kMoveTag = 1000;
constexpr const char* kCheckTimer = "updateMove_Timer";

int randomOpacity() {
    return static_cast<int>(random::real(102, 180));
}

// The duration depends on where the picture is, so it must have its new position before this is
// called.
ActionRef drift(const Node* picture) {
    const auto angle = static_cast<float>(random::between(0, 360));  // taken as radians, which is as random
    const Vec2 trip = Vec2{std::cos(angle), std::sin(angle)} * (visibleSize().width + kTripBeyondWidth);
    const int speed = random::between(5, 10);
    return act::moveBy((trip - picture->position()).length() / speed, trip);
}

}  // namespace

bool CardFalshPanel::init() {
    setSize(visibleSize() + kOverhang);
    setCascadeOpacity(true);
    return true;
}

void CardFalshPanel::onEnter() {
    sheets::load("Image/Public.plist");
    for (int index = 0; index < std::ssize(kPictures); ++index) {
        addChild(Sprite::create(kPictures[index]), 0, index);
        setStartRun(index);
    }
    schedule(kCheckTimer, 1, [this] { updateMove_Timer(); });
}

void CardFalshPanel::onExit() {
    unschedule(kCheckTimer);
    removeAllChildren();
}

Vec2 CardFalshPanel::randPoint() {
    const auto within = [](float side) {
        // Keeps 50 points from the edges of the visible area: for a width of 1280, x lies between
        // 50 and 1230.
        return static_cast<float>(random::between(kEdgeMargin, static_cast<int>(side) - kEdgeMargin));
    };
    return {within(visibleSize().width), within(visibleSize().height)};
}

// A new place, size and spin.
void CardFalshPanel::scatter(Node* picture) {
    picture->stopAllActions();
    picture->setPosition(randPoint());
    picture->setScale(random::real(0.7f, 1));
    // One full turn takes 60 to 180 seconds, in either direction with about equal chance.
    const float turn = random::real() > 0.5f ? -360 : 360;
    picture->runAction(act::forever(act::rotateBy(static_cast<float>(random::between(60, 180)), turn)));
}

void CardFalshPanel::setStartRun(int index) {
    Node* picture = childByTag(index);
    if (!picture) return;
    scatter(picture);
    picture->setOpacity(randomOpacity());
    picture->runAction(drift(picture), kMoveTag);
}

void CardFalshPanel::RetStartRun(Node* picture) {
    scatter(picture);
    // Hides the jump to the new place. The picture stays unseen for 0.5 to 1.5 seconds, then fades
    // in while it drifts.
    picture->setOpacity(0);
    const ActionRef appear = act::fadeTo(random::real(1.5f, 2.5f), randomOpacity());
    picture->runAction(
        act::sequence({act::delay(random::real(0.5f, 1.5f)), act::together({appear, drift(picture)})}),
        kMoveTag);
}

void CardFalshPanel::updateMove_Timer() {
    for (Node* picture : children()) {
        // The bounds are the panel's own, larger than the visible area: on a screen 1280 wide they
        // reach to 1540, so a picture at 1300 goes on. A restarted picture lies inside them and is
        // left alone during its wait.
        if (!Rect{{}, size()}.contains(picture->position())) RetStartRun(picture);
    }
}
