/*
 * Runs a ring from full to empty over the room's waiting time, with a spark following its moving
 * end. The countdown is one action sequence of two halves, with the half-time warning between them
 * and the time-over step at the end. Running out and an early closeTimer() share one way out, and
 * counting_ lets only the first of them through. That way hides the ring, calls back if asked to
 * and removes the node, whereupon onExit() releases the callback, the spark and the sound.
 */
#include "Classes/TableComponents/ReckonTimerSet.h"

#include <cmath>

#include "Classes/Bridges/PlatformUtils.h"
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Particles.h"

using namespace platform;

namespace {

struct RingLook {
    const char* picture;
    float radius;
    float sparkScale;
};

constexpr RingLook kOwnRing{"Png/GameScene/GameScene_daojishiquan1.png", 88, 1.25f};
constexpr RingLook kOtherRing{"Png/GameScene/GameScene_daojishiquan.png", 53, 1};

constexpr int kRingTag = 1000;
constexpr int kRingZ = 1;
constexpr int kSparkZ = 10;
constexpr const char* kSparkTimer = "spark";
constexpr float kFull = 100;

const RingLook& lookOf(bool ownSeat) {
    return ownSeat ? kOwnRing : kOtherRing;
}

}  // namespace

bool ReckonTimerSet::init(bool ownSeat, std::function<void()> onTimeOver) {
    ownSeat_ = ownSeat;
    onTimeOver_ = std::move(onTimeOver);
    ring_ = RadialProgress::create(lookOf(ownSeat).picture);
    if (!ring_) return false;
    ring_->setReversed(true);
    ring_->setPercent(kFull);
    addChild(ring_, kRingZ, kRingTag);
    setVisible(false);
    return true;
}

void ReckonTimerSet::onEnter() {
    scheduleEveryFrame(kSparkTimer, [this](float) { placeSpark(); });
}

void ReckonTimerSet::onExit() {
    onTimeOver_ = nullptr;
    unschedule(kSparkTimer);
    removeAllChildren();
    // The ticking was started as a loop, so it has to be stopped through the kept handle; it is
    // not tied to this node's life.
    if (tickSound_) engine::SoundSystem::getInstance()->stopEMSound(*tickSound_);
    tickSound_.reset();
    spark_ = nullptr;
}

void ReckonTimerSet::SetTimerOverCallFun(std::function<void()> onTimeOver) {
    if (onTimeOver) onTimeOver_ = std::move(onTimeOver);
}

void ReckonTimerSet::stratTimer(bool warnings) {
    if (std::exchange(counting_, true)) return;
    warnings_ = warnings;
    // Milliseconds become seconds, and a negative time counts as 0. A waiting time of 15'000 gives
    // 15 seconds, so the warning comes after 7.5.
    const float turnTime = std::max(ClientProtocol::getInstance()->GetRoomInfo()->waitingTime, 0) / 1000.0f;
    ring_->setPercent(kFull);
    ring_->runAction(act::sequence({
        act::progressTo(turnTime / 2, kFull / 2),
        act::call([this] { warnOfHalfTime(); }),
        act::progressTo(turnTime / 2, 0),
        act::call([this] { CBTimerOver(); }),
    }));

    spark_ = Particles::create("Particle/daojishi.plist");
    if (spark_) {
        spark_->setScale(lookOf(ownSeat_).sparkScale);
        // Placed once here, so that the spark does not appear at the ring's centre before the next
        // frame's update.
        placeSpark();
        addChild(spark_, kSparkZ);
    }
    setVisible(true);
}

void ReckonTimerSet::placeSpark() {
    if (!spark_) return;
    // The angle runs clockwise from the top, which is why the sine gives x and the cosine y. A
    // full ring puts the spark at the top; at 75 percent the angle is a quarter turn, and the
    // spark stands at the right, one radius from the centre.
    const float clockwise = 2 * kPi * (1 - ring_->percent() / kFull);
    spark_->setPosition(Vec2{std::sin(clockwise), std::cos(clockwise)} * lookOf(ownSeat_).radius);
}

void ReckonTimerSet::warnOfHalfTime() {
    if (warnings_) {
        auto* sounds = engine::SoundSystem::getInstance();
        sounds->PlayEMSound("Sound/sfx_game_countdowntip.ogg");
        tickSound_ = sounds->PlayEMSound("Sound/sfx_game_countdown2.ogg", true);
    }
    if (ownSeat_ && config().getVibration()) PlayVibrate();
}

void ReckonTimerSet::CBTimerOver() {
    log("ReckonTimerSet TimerOver");
    closeTimer(true);
}

void ReckonTimerSet::closeTimer(bool runTimeOver) {
    // Cleared before the callback runs, so a callback that closes the timer again has no effect.
    if (!std::exchange(counting_, false)) return;
    setVisible(false);
    // After an early end the rest of the sequence must not run, or the half-time warning could
    // still sound.
    ring_->stopAllActions();
    ring_->setPercent(0);
    // A copy, because the callback may remove the ring, which lets go of the original.
    if (const auto onTimeOver = onTimeOver_; runTimeOver && onTimeOver) onTimeOver();
    removeFromParent();
}
