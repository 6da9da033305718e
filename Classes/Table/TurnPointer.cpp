/*
 * Turns and scales a beam that is anchored at a fixed pivot so that it points at a seat. The first
 * seat has to be set at once; later sweeps start from the current rotation and use the remembered
 * target to judge how far they go.
 */
#include "Classes/Table/TurnPointer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableSeats.h"
#include "Platform/Widgets/Widget.h"

using namespace platform;
using namespace table;

namespace {

constexpr Vec2 kPivot{568, 341};
constexpr float kFullTurn = 360;

// A sweep past more seats than this draws the beam in on the way.
constexpr int kMostStepsOfShortSweep = 3;
constexpr float kDrawnInScale = 0.1f;

// Seconds
constexpr float kSweepTime = 0.3f;
constexpr float kShortSweepTime = 0.2f;
constexpr float kShortScaleTime = 0.14f;
constexpr float kDrawInTime = 0.105f;

Vec2 scaleFor(const UserTable& seat) {
    return seat.place.pointerPercent / 100;
}

// Rounding down also handles negative angles: -90 becomes 270, and 450 becomes 90.
float withinOneTurn(float degrees) {
    return degrees - kFullTurn * std::floor(degrees / kFullTurn);
}

}  // namespace

TurnPointer::TurnPointer(Node& layer, TableSeats& seats)
    : seats_(seats), beam_(ImageView::create("Png/GameScene/GameScene_Vec.png")) {
    beam_->setAnchor(kAnchorLeft);
    beam_->setPosition(kPivot);
    beam_->setOpacity(0);
    layer.addChild(beam_);
}

// The y is negated because atan2 counts anticlockwise and the node's rotation clockwise: a seat
// straight above the pivot gives -90.
float TurnPointer::angleTo(const UserTable& seat) const {
    const Vec2 way = seat.place.seat - beam_->position();
    return toDegrees(std::atan2(-way.y, way.x));
}

// Counts no further than half the table.
int TurnPointer::stepsTo(int seat, bool clockwise) const {
    // Adding the count before the remainder keeps it from being negative: clockwise from seat 7 to
    // seat 1 of 9 is (1 - 7 + 9) % 9 = 3. The cap of half the table means that with fewer than
    // eight seats a sweep never exceeds three steps.
    const int count = seats_.count();
    const int difference = clockwise ? seat - target_->serverSeat : target_->serverSeat - seat;
    return std::min((difference + count) % count, count / 2);
}

// A request to show the beam is ignored while nobody sits at the table.
void TurnPointer::SetVecIamgeIsShow(bool show) {
    if (!show) {
        fadeOutAnew(beam_, kQuickFade);
    } else if (seats_.occupiedCount() > 0) {
        fadeInAnew(beam_, kQuickFade);
    }
}

void TurnPointer::SetVecToIconBySeverId(int number) {
    const UserTable* seat = seats_.GetLoaclUserTableBySeveID(number);
    if (!seat) return;
    beam_->setRotation(angleTo(*seat));
    beam_->setScale(scaleFor(*seat));
    target_ = seat;
}

void TurnPointer::VecFalshToIconBySeverId(int number) {
    const UserTable* seat = seats_.GetLoaclUserTableBySeveID(number);
    if (!seat || !target_) return;
    const float from = withinOneTurn(beam_->rotation());
    const float to = withinOneTurn(angleTo(*seat));
    const Vec2 scale = scaleFor(*seat);
    beam_->setRotation(from);
    // This also ends a fade in progress, so the fade-in below has to come after it and is started
    // again unless the beam is already opaque.
    beam_->stopAllActions();
    if (beam_->opacity() != kOpaque) SetVecIamgeIsShow(true);

    if (seat == target_) {
        beam_->runAction(act::together({act::scaleTo(kSweepTime, scale), act::rotateTo(kSweepTime, to)}));
    } else if (stepsTo(number, to >= from) > kMostStepsOfShortSweep) {
        // Shrinking and growing take 0.21 seconds together, so the beam has its full size again
        // before the 0.3 second turn ends.
        const auto inAndOut =
            act::sequence({act::scaleTo(kDrawInTime, kDrawnInScale), act::scaleTo(kDrawInTime, scale)});
        beam_->runAction(act::together({inAndOut, act::rotateTo(kSweepTime, to)}));
    } else {
        beam_->runAction(
            act::together({act::scaleTo(kShortScaleTime, scale), act::rotateTo(kShortSweepTime, to)}));
    }
    // The target changes last, since stepsTo() measures from the old one.
    target_ = seat;
}
