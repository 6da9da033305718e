/*
 * Puts the public cards on the table, either at once or by dealing them. updateNextRun deals those
 * that are not shown yet, one after another, and counts them in the view's
 * LoaclGame_PublicCards_Num. When they have had time to land and turn over,
 * updatePublicDealCard_Over resumes the betting or captions the showdown.
 */
#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/Card.h"

using namespace platform;
using namespace table;

namespace {

constexpr int kPublicCardTag = 2030;  // plus the card's index
constexpr int kCardHolderTag = 99;
constexpr Vec3 kLeanBack{-30, 0, 0};
constexpr Vec3 kHalfSpin{0, 0, 180};

// Seconds
constexpr float kFlightTime = 0.3f;
constexpr float kFlipTime = 0.3f;
constexpr float kTimeBetweenCards = 0.6f;
constexpr float kWaitForEachCard = 0.7f;

}  // namespace

Card* TableHand::addPublicCard(int index, bool faceUp) const {
    const Card_Data data = protocol().GetPublicCards(index);
    const auto card = Card::createByType(data.suit, data.point, _Card_Type_::Table, faceUp);
    if (!card) return nullptr;
    card->setPosition(kPublicCardPlaces[index]);
    card->setRotation3D(kLeanBack);
    table_.view.layer(TableLayer::PublicCards).addChild(card, 0, kPublicCardTag + index);
    return card;
}

bool TableHand::dealPublicCard(int index, float delay) const {
    Card* card = addPublicCard(index, false);
    if (!card) return false;
    // addPublicCard has set the card up as it will lie in the end, so its scale is kept here as
    // the goal of the flight.
    const Vec2 fullScale = card->scale();
    card->setScale(fullScale / 2);
    card->setPosition(table_.view.dealOrigin());
    card->setVisible(false);

    Node* holder = card->childByTag(kCardHolderTag);
    // Turned back by half a turn first, so that the half turn during the flight ends upright.
    holder->setRotation3D(holder->rotation3D() - kHalfSpin);
    holder->runAction(act::rotate3DBy(kFlightTime, kHalfSpin));

    const auto flight = act::together(
        {settleAt(kFlightTime, kPublicCardPlaces[index]), act::scaleTo(kFlightTime, fullScale)});
    // The card stays hidden during its delay, or the waiting cards would lie at the deal's origin.
    // It turns over only after it has landed.
    card->runAction(act::sequence({act::delay(delay), act::show(), act::call(playDealSound), flight,
                                   act::call([card] { card->Rotion(kFlipTime); })}));
    return true;
}

void TableHand::fadePublicCards() const {
    for (Node* card : table_.view.layer(TableLayer::PublicCards).children()) fadeAndRemove(card, kQuickFade);
}

void TableHand::updateNextRun() {
    TableView::LocalRoomInfo& shown = table_.view.mLoaclGameRoomInfo;
    int dealt = 0;
    // The index is the view's own counter, so a dealt card is counted at once and the next call
    // goes on behind it. What is no card ends the run uncounted.
    for (int& index = shown.LoaclGame_PublicCards_Num; index < publicCardCount(); ++index) {
        if (!dealPublicCard(index, dealt++ * kTimeBetweenCards)) return;
    }
    shown.LoaclGame_StartSeat = room().curSeat;
    if (room().curSeat == kNoSeat) table_.pointer.SetVecIamgeIsShow(false);
    // Three cards start at 0, 0.6 and 1.2 seconds. The last has landed and turned by about 1.8,
    // and the next step follows at 2.1.
    table_.view.later(dealt * kWaitForEachCard, [this] { updatePublicDealCard_Over(); });
}

void TableHand::updatePublicDealCard_Over() const {
    // Read again after the wait, because the turn may have passed on while the cards were dealt.
    const int toAct = room().curSeat;
    const bool bettingGoesOn = toAct != kNoSeat;
    // A hand that has ended meanwhile is shown to its end: its bar and its turns are over.
    const bool handGoesOn = room().roomState != RoomStateWord::HandOver;
    const UserTable* own = table_.seats.ownSeat();
    if (handGoesOn && bettingGoesOn && own && own->canBet()) table_.bar.activate(false);
    if (table_.seats.getCurPalyerNumber() < 2) return;

    if (bettingGoesOn) table_.pointer.SetVecIamgeIsShow(true);
    table_.pointer.SetVecToIconBySeverId(toAct);
    // With all public cards out and nobody left to act, only the showdown can follow.
    const bool showdownFollows = !bettingGoesOn && publicCardCount() == Room_Info::kMaxPublicCards;
    table_.settlement.CreateCardType(
        room().ownSeat, showdownFollows ? TableSettlement::kShowdownCaption : TableSettlement::kBriefCaption);
    // Announces the turn only if it still belongs to the seat that had it when these cards were
    // dealt.
    if (handGoesOn && bettingGoesOn && toAct == table_.view.mLoaclGameRoomInfo.LoaclGame_StartSeat) {
        table_.turn.announce(kTurnAfterCardsMs);
    }
}
