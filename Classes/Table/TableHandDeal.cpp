/*
 * Starts a hand on screen and deals the hole cards. updateLoaclGameStart clears the table, moves
 * the dealer button, posts the blinds and starts a timer; JoinHankCardFalsh enters the same deal
 * at its second round. Each tick deals one card, and the step counter and first seat are kept in
 * the view's mLoaclGameRoomInfo. A flying card back is paired with a hidden resting card, and the
 * landing decides what becomes visible. After the last step the protocol is told, and the first
 * turn may be announced.
 */
#include <algorithm>

#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/Card.h"
#include "Classes/TableComponents/ScoreBoard.h"
#include "Classes/TableComponents/SelfCardSetShow.h"
#include "Platform/Base/Random.h"

using namespace platform;
using namespace table;

namespace {

constexpr const char* kDealTimer = "deal";
constexpr float kDealInterval = 0.27f;
constexpr float kDealSpeed = 900;       // points a second
constexpr float kSecondCardSpin = 720;  // degrees

constexpr float kBigBlindFlightTime = 0.65f;
constexpr float kBigBlindSoundDelay = 0.25f;
constexpr const char* kBlindSound = "Sound/sfx_game_call.ogg";

// Puts the second card above the first where the two overlap.
constexpr int restingZ(TableSeats::HoleCard which) {
    return which + 1;
}

}  // namespace

// A draw of exactly 0 falls to the last sound.
void TableHand::playDealSound() {
    const float chance = random::real();
    const int number = chance > 0 && chance <= 0.33f ? 1 : chance > 0.33f && chance <= 0.66f ? 2 : 3;
    playSound("Sound/sfx_game_dealcard" + std::to_string(number) + ".ogg");
}

// Tests each card by trying to build it, since createByType gives null for a suit and point that
// make no card.
bool TableHand::ownCardsAreValid() {
    return std::ranges::all_of(room().ownCards, [](Card_Data card) {
        return Card::createByType(card.suit, card.point, _Card_Type_::Large, false) != nullptr;
    });
}

void TableHand::loadOwnCards(SelfCardSetShow& cards) {
    cards.SetCard1(room().ownCards[0]);
    cards.SetCard2(room().ownCards[1]);
}

void TableHand::updateLoaclGameStart() {
    // The last hand's pay-out must end before the table is cleared, or it would go on over the new
    // hand.
    table_.settlement.stopPayOut();
    table_.clearHand();
    if (userIsSeated()) {
        if (SelfCardSetShow* cards = table_.seats.ownCards()) loadOwnCards(*cards);
        // Bad cards only bring up a message; the hand is still shown and dealt.
        if (!ownCardsAreValid()) showToast("Game Data Error 1/2!");
    }
    moveDealerButton();
    postBlinds();
    if (userIsSeated()) table_.bar.activate(true);
    table_.pointer.SetVecToIconBySeverId(room().curSeat);
    startDeal(0);
}

void TableHand::moveDealerButton() const {
    Node* button = table_.view.dealerButton();
    const UserTable* dealer = table_.seats.GetLoaclUserTableBySeveID(room().curBankerSeat);
    if (!button || !dealer) return;
    const Vec2 place = dealer->place.dealerButton;
    // An earlier move or fade may still be running and would pull against the new one.
    button->stopAllActions();
    // A fully visible button slides to the new dealer. A hidden one is placed there and fades in.
    if (button->opacity() == kOpaque) return button->runAction(act::moveTo(kSlowFade, place));
    if (button->opacity() == 0) button->setPosition(place);
    // A button caught in the middle of a fade first finishes fading out where it is. At half
    // opacity that takes half of kSlowFade, and at 0 no time at all.
    const float restOfFade = kSlowFade * button->opacity() / kOpaque;
    button->runAction(act::sequence({act::fadeOut(restOfFade), act::place(place), act::fadeIn(kSlowFade)}));
}

// The protocol has taken the blinds off the stacks already.
void TableHand::postBlinds() const {
    // Returns whether somebody sits there to post, so that an empty seat makes no sound.
    const auto post = [this](int number, std::int64_t blind, float flightTime) {
        const UserTable* seat = table_.seats.GetLoaclUserTableBySeveID(number);
        if (!seat || !seat->isOccupied()) return false;
        seat->scoreBoard->setScoreBoardMode(ScoreBoardMode::Call);
        moveToBetBoard(*seat, blind, seat->place.seat, 0, flightTime);
        return true;
    };
    // The division drops the remainder: a big blind of 25 gives a small blind of 12.
    if (post(room().smallBlindSeat, room().minBetMoney / 2, 0)) playSound(kBlindSound);
    // The longer flight and the delayed sound set the big blind apart from the small one, which
    // starts at the same moment.
    if (post(room().bigBlindSeat, room().minBetMoney, kBigBlindFlightTime)) {
        table_.view.later(kBigBlindSoundDelay, [] { playSound(kBlindSound); });
    }
}

void TableHand::JoinHankCardFalsh() {
    for (const UserTable& seat : table_.seats.all()) {
        if (!seat.isInHand() || !seat.panel()) continue;
        table_.seats.addHoleCard(seat, TableSeats::kFirstCard, restingZ(TableSeats::kFirstCard));
        if (SelfCardSetShow* cards = seat.panel()->ownCards()) {
            loadOwnCards(*cards);
            cards->SetShowCard1(true, 0);
        }
    }
    // Counts the first round as done. With 6 seats the counter starts at 6 of 12, so the next step
    // deals a second card.
    startDeal(table_.seats.count());
}

void TableHand::startDeal(int stepsDone) {
    TableView::LocalRoomInfo& shown = table_.view.mLoaclGameRoomInfo;
    // Remembered so that the end of the deal can tell whether the turn has moved on meanwhile.
    shown.LoaclGame_StartSeat = room().curSeat;
    shown.LoaclGame_DealCard_Num = stepsDone;
    // Without a seat for the small blind the deal starts at seat 0.
    shown.LoaclGame_DealCard_Seat =
        table_.seats.GetLoaclUserTableBySeveID(room().smallBlindSeat) ? room().smallBlindSeat : 0;
    stopDeal();
    table_.view.screen().schedule(kDealTimer, kDealInterval, [this] { updateDealCard_Timer(); });
}

void TableHand::stopDeal() const {
    table_.view.screen().unschedule(kDealTimer);
}

// Deals one card. Seats that get none cost no time.
void TableHand::updateDealCard_Timer() {
    TableView::LocalRoomInfo& shown = table_.view.mLoaclGameRoomInfo;
    const int count = table_.seats.count();
    // The end is noticed one tick after the last card, which gives that card 0.27 seconds of
    // flight before the deal is closed.
    if (shown.LoaclGame_DealCard_Num >= 2 * count) {
        stopDeal();
        return updateDealCardOver();
    }
    while (shown.LoaclGame_DealCard_Num < 2 * count) {
        const int step = shown.LoaclGame_DealCard_Num++;
        // Two rounds over all seats from the small blind. With 6 seats and a start at 4, steps 0
        // to 5 visit seats 4, 5, 0, 1, 2 and 3, and step 6 is back at 4 for the second card.
        const UserTable& seat = table_.seats.all()[(shown.LoaclGame_DealCard_Seat + step) % count];
        if (seat.isInHand()) return step < count ? updateDealCardOne(seat) : updateDealCardTwo(seat);
    }
}

// One card flies, and another waits unseen where it will land.
void TableHand::dealCard(const UserTable& seat, TableSeats::HoleCard which) {
    table_.seats.addHoleCard(seat, which, restingZ(which)).setOpacity(0);

    const HoleCardPlace& place = seat.place.holeCards[which];
    const Vec2 origin = table_.view.dealOrigin();
    // The speed is the same for every seat, so 450 points take half a second.
    const float time = (place.position - origin).length() / kDealSpeed;
    // The second card makes two full turns more, which leaves it at the same final angle.
    const float spin = place.angle + (which == TableSeats::kSecondCard ? kSecondCardSpin : 0);
    const auto flight =
        act::together({settleAt(time, place.position), act::eased(ease::sineOut, act::rotateBy(time, spin)),
                       seat.isOwnSeat() ? act::fadeOut(time) : nullptr});

    const auto card = ImageView::create(TableSeats::kCardBack);
    card->setPosition(origin);
    // The callback holds a reference to the seat, so the list of seats must stay where it is while
    // cards fly.
    card->runAction(act::sequence(
        {flight, act::call([this, &seat, which] { onCardLanded(seat, which); }), act::removeSelf()}));
    table_.view.layer(TableLayer::Flights).addChild(card, which, TableSeats::holeCardTag(seat, which));
    playDealSound();
}

void TableHand::onCardLanded(const UserTable& seat, TableSeats::HoleCard which) const {
    // The table may have changed during the flight, so the seat and the number of players are
    // checked anew on landing.
    if (table_.seats.getCurPalyerNumber() < 2 || !seat.panel() || !seat.isOccupied()) return;
    // For another player the hidden resting card is revealed, unless that player is out of the
    // hand by now. The user's own cards are shown by the panel instead.
    if (!seat.isOwnSeat()) {
        Node* resting = table_.seats.holeCard(seat, which);
        if (resting && seat.isInHand()) resting->setOpacity(kOpaque);
        return;
    }
    const bool isFirst = which == TableSeats::kFirstCard;
    const Card_Data card = room().ownCards[which];
    TrackSystem::getInstancd()->setHandCards(
        isFirst ? TrackSystem::kFirstHandCard : TrackSystem::kSecondHandCard, card.suit, card.point);
    SelfCardSetShow* cards = seat.panel()->ownCards();
    if (cards && seat.isInHand()) isFirst ? cards->SetShowCard1(false, 0) : cards->SetShowCard2(false, 0);
}

void TableHand::updateDealCardOver() const {
    // Sent before the check of the player count, so the protocol hears that the deal is over even
    // if only one player is left.
    protocol().HandleMsg(NET_REQ_R_READY_DEAL);
    if (table_.seats.getCurPalyerNumber() < 2) return;
    // Had somebody acted during the deal, the protocol would have announced the next turn; one who left
    // passed it on without a word.
    if (room().curSeat == table_.view.mLoaclGameRoomInfo.LoaclGame_StartSeat ||
        protocol().turnAwaitsTheDeal())
        table_.turn.announce(kTurnAfterCardsMs);
    table_.settlement.CreateCardType(room().ownSeat, TableSettlement::kBriefCaption);
}
