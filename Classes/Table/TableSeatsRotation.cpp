/*
 * Turns the ring of seats until the user's own seat is at place 0, either in motion with
 * MoveSelfTablePaler or at once with SetMoveSelfTablePaler. Both let rotatePlaces hand out the new
 * places first and move the nodes afterwards, so whoever reads a seat's place during a slide gets
 * its destination. Server seats stay as they are; only localSlot and place change. A banker's seat
 * is outside the ring and keeps its place.
 */
#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/ScoreBoard.h"

using namespace platform;
using namespace table;

namespace {

// Seconds
constexpr float kMoveTime = 0.8f;
constexpr float kCardTurnTime = 0.4f;
constexpr float kPauseBeforeGrowing = 0.1f;
constexpr float kGrowTime = 0.7f;

constexpr float kNewOwnSeatScale = 0.63f;  // as large as the others
constexpr float kOwnSeatShift = 40;        // away from the felt, to make room for the larger head

constexpr int kRotationActionTag = 1;

// Replaces the move of an earlier rotation, which would add up with this one.
void slide(Node& node, Vec2 target, ActionRef alongside = nullptr) {
    node.stopActionsByTag(kRotationActionTag);
    node.runAction(
        act::together({act::eased(ease::backOut, act::moveTo(kMoveTime, target)), std::move(alongside)}),
        kRotationActionTag);
}

}  // namespace

bool TableSeats::isInRing(const UserTable& seat) {
    // The ring starts at server seat 0, so its length is the only bound to check.
    return seat.serverSeat < std::ssize(ring());
}

Vec2 TableSeats::ownSeatOffset(const UserTable& own) {
    // A seat of the ring ends up at the bottom and shifts down; the banker's shifts the opposite
    // way.
    return {0, isInRing(own) ? -kOwnSeatShift : kOwnSeatShift};
}

// Hands every seat its new place, keeping their order, so that the one at `firstPlace` comes to place 0.
void TableSeats::rotatePlaces(int firstPlace) {
    const int size = static_cast<int>(ring().size());
    // The places are collected by slot before any is handed out, since writing them straight from
    // seat to seat would overwrite some still needed. The slots of the ring must therefore be
    // exactly 0 to size - 1.
    std::vector<SeatPlace> places(size);
    for (const UserTable& seat : ring()) places[seat.localSlot] = seat.place;
    for (UserTable& seat : ring()) {
        // With 5 seats and `firstPlace` 3, slot 3 becomes 0, slot 4 becomes 1 and slot 0 becomes
        // 2. Adding the size keeps the remainder from going negative.
        seat.localSlot = (seat.localSlot + size - firstPlace) % size;
        seat.place = places[seat.localSlot];
        seat.scoreBoard->setLabelSide(seat.place.betLabel);
        seat.seatNode->setZ(zOfPlace(seat.localSlot));
    }
    // Last, because the seat whose turn it is has only now got its new place.
    table_.pointer.SetVecToIconBySeverId(room().curSeat);
}

void TableSeats::MoveSelfTablePaler(UserTable& own) {
    // showPlayer has given the seat its larger picture, so it starts scaled down and growOwnSeat
    // brings it up to 1.
    own.seatNode->setScale(kNewOwnSeatScale);
    // A table with a banker goes through the motions even when the seat is at the bottom already.
    const bool rotates = table_.variant.hasBanker ? isInRing(own) : own.localSlot != 0;
    if (!rotates) return growOwnSeat(own, 0);

    rotatePlaces(own.localSlot);
    for (const UserTable& seat : ring()) slideToPlace(seat);
    // Growing waits 0.8 + 0.1 = 0.9 seconds. It moves the same node by an offset, so it has to
    // start from where the slide ends.
    growOwnSeat(own, kMoveTime + kPauseBeforeGrowing);
}

void TableSeats::slideToPlace(const UserTable& seat) {
    slide(*seat.seatNode, seat.place.seat);
    slide(*seat.scoreBoard, seat.place.betBoard);
    for (const HoleCard which : kHoleCards) {
        const HoleCardPlace& place = seat.place.holeCards[which];
        if (Node* card = holeCard(seat, which))
            slide(*card, place.position, act::rotateTo(kCardTurnTime, place.angle));
    }
    Node* button = table_.view.dealerButton();
    if (button && seat.serverSeat == room().curBankerSeat) {
        fadeInAnew(button, kSlowFade);
        button->runAction(glideTo(kMoveTime, seat.place.dealerButton));
    }
}

void TableSeats::growOwnSeat(const UserTable& own, float delay) {
    const auto grow = act::together({act::moveBy(kGrowTime, ownSeatOffset(own)), act::scaleTo(kGrowTime, 1)});
    // Does not run if the seat's actions are stopped first, as shrinkOwnSeat does.
    const auto finish = [this, &own] {
        if (const auto panel = own.panel()) panel->fadeInStack(kSlowFade);
        if (table_.variant.hasBanker && isInRing(own)) table_.turn.loaclUpdateReckonTimerSet_FromSever();
    };
    own.seatNode->runAction(
        act::sequence({act::delay(delay), act::eased(ease::sineInOut, grow), act::call(finish)}));
}

void TableSeats::SetMoveSelfTablePaler(UserTable& own) {
    if (isInRing(own) && own.localSlot != 0) {
        rotatePlaces(own.localSlot);
        for (const UserTable& seat : ring()) jumpToPlace(seat);
    }
    // Set from the place and not added to the current position, so a second call leaves the seat
    // where it is.
    own.seatNode->setPosition(own.place.seat + ownSeatOffset(own));
}

void TableSeats::jumpToPlace(const UserTable& seat) {
    seat.seatNode->setPosition(seat.place.seat);
    seat.scoreBoard->setPosition(seat.place.betBoard);
    for (const HoleCard which : kHoleCards) {
        Node* card = holeCard(seat, which);
        if (!card) continue;
        card->setPosition(seat.place.holeCards[which].position);
        card->setRotation(seat.place.holeCards[which].angle);
    }
    Node* button = table_.view.dealerButton();
    if (button && seat.serverSeat == room().curBankerSeat) button->setPosition(seat.place.dealerButton);
}
