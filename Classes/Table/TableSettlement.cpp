/*
 * Plays the end of a hand as a chain of timed steps: the missing public cards, the hands, the
 * pots, the results and the release of the table. updateGameOver starts it, and a step hands over
 * to the next either directly or through continueWith, which lets the chain end once the hand is
 * no longer over. The pots are paid by a repeating timer that takes one record at a time from the
 * protocol. Players may leave in between, so the steps count those in the hand afresh. Stacks grow
 * on the players' temporary totals until the last pot brings the settled one.
 */
#include "Classes/Table/TableSettlement.h"

#include "Classes/Client/Wire/Readers.h"
#include "Classes/Table/TableDrops.h"
#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/ChipPile.h"
#include "Platform/Base/Log.h"

using namespace platform;
using namespace table;

namespace {

constexpr const char* kPayOutTimer = "pay-out";
constexpr const char* kLoseSound = "Sound/sfx_game_lose.ogg";

// Seconds. The pauses after the flop and the turn keep the suspense of an all-in.
constexpr std::array<float, Room_Info::kMaxPublicCards> kTimeAfterPublicCard{0.6f, 0.6f, 1.4f, 1.4f, 0.8f};
// Longer than the 0.4 + 0.6 = 1.0 second that a stack needs for its pause and flight, stagger not
// counted.
constexpr float kPayOutInterval = 1.2f;
constexpr float kPauseBeforeFlight = 0.4f;
constexpr float kFlightTime = 0.6f;
constexpr float kChipStagger = 0.05f;
constexpr float kPauseBeforeResults = 1.4f;
constexpr float kWinShowTime = 2.6f;
constexpr float kLossShowTime = 1.6f;
constexpr float kNoResultShowTime = 0.3f;

bool handIsOver() {
    return room().roomState == RoomStateWord::HandOver;
}

// Somebody who has sat down since the hand began has no part in it.
bool tookPart(const UserTable& seat) {
    // The panel is part of the test so that callers can use it without checking again.
    return seat.isOccupied() && seat.panel() && seat.player->getm_playerState() != PlayerState::Waiting;
}

// Empty when there is no text for the key, and CreateCardType then shows no caption.
std::string handTypeOf(const UserTable& seat) {
    const std::string& key = seat.player->getm_pokerEnum();
    return hasText(key) ? textOf(key) : "";
}

void onFirstChipArrived(const UserTable& winner) {
    // Asked again on landing, since the winner may have stood up during the flight.
    if (!tookPart(winner)) return;
    playSound("Sound/sfx_game_getchip.ogg");
    winner.panel()->flashForChips();
}

// A pot that the server paid before the bets reached the felt, such as what only a folder could still win,
// has no pile there.
bool isOnTheFelt(const TableVisit& table, const ChipPool_To_User& payOut) {
    return table.pots.pile(payOut.poolIndex) != nullptr;
}

// Whether a pot on the felt still to be paid, or a stack on its way other than the one that landed, goes to
// that seat.
bool morePaidTo(const TableVisit& table, const UserTable& winner, const Node* landed) {
    // The timer removes a record as soon as its stacks have started, so a pot in flight is not
    // found here but among the flights below. Pots without a pile are passed over because
    // payPotsOffTheFelt deals with them.
    for (const ChipPool_To_User& payOut : protocol().GetChipToUser()) {
        if (isOnTheFelt(table, payOut) && std::ranges::count(payOut.playerSeat, winner.serverSeat) > 0)
            return true;
    }
    // flyToWinner tags each stack with the winner's server seat. `landed` is null when nothing has
    // flown.
    return std::ranges::any_of(table.view.layer(TableLayer::Flights).children(), [&](const auto& child) {
        return child.get() != landed && child->tag() == winner.serverSeat;
    });
}

// The shares of a pot split in parts may leave an odd chip that no share counts: the seat's last pot shows
// the stack that the server settled.
void onLastChipArrived(const UserTable& winner, std::int64_t share, bool isLastPot) {
    if (!tookPart(winner)) return;
    const TablePalyerInfo& player = *winner.player;
    // From a temporary total of 1000, a share of 50 gives 1050. If it is the seat's last pot and
    // the server settled on 1051, then 1051 is shown.
    const std::int64_t stack =
        isLastPot ? player.getm_totalMoney() : wire::addChips(player.getm_temp_totalMoney(), share);
    log("GameScene::updateGameOver_AssignChip ShowChipValue = %lld", static_cast<long long>(stack));
    // Kept in the record, so that the seat's next pot adds to it.
    winner.player->setm_temp_totalMoney(stack);
    winner.panel()->showStack(stack);
}

// Gives the seconds for which it should be seen.
float showResultOf(const UserTable& seat) {
    const PlayerPanel panel = *seat.panel();
    panel.fadeRevealedCards();
    if (panel.hideOwnCards()) log("HideCard updateGameOver_Reward 1");

    const std::int64_t won = seat.player->getm_WinChip();
    log("aaaddd GameScene::updateGameOver_Reward( void ) temp_UserInfo->getm_WinChip() = %lld",
        static_cast<long long>(won));
    // The user hears the losing sound also when he comes out even.
    if (seat.showsUser()) playSound(won > 0 ? "Sound/sfx_game_win.ogg" : kLoseSound);
    if (won == 0) return kNoResultShowTime;
    // showLoss gets the amount without its sign: -300 is passed as 300.
    won > 0 ? panel.showWin(won) : panel.showLoss(-won);
    return won > 0 ? kWinShowTime : kLossShowTime;
}

}  // namespace

void TableSettlement::continueWith(Step step, float delay) {
    table_.view.later(delay, [this, step] {
        // The state is asked when the delay has passed, not when the step is planned, so a step
        // left over from this hand does nothing once the state has moved on.
        if (handIsOver()) (this->*step)();
    });
}

void TableSettlement::CreateCardType(int number, CaptionKind kind) const {
    const UserTable* seat = table_.seats.GetLoaclUserTableBySeveID(number);
    if (!seat || !seat->isInHand() || !seat->panel()) return;
    const std::string text = handTypeOf(*seat);
    if (!text.empty()) seat->panel()->showHandType(text, kind.name, kind.seconds);
}

void TableSettlement::updateGameOver() {
    log("aaaddd GameScene::updateGameOver( void )");
    if (!handIsOver()) return;
    // All but one may have left during the deal, whose confirmation would reopen the betting.
    table_.hand.stopDeal();
    for (UserTable& seat : table_.seats.all()) {
        seat.mValue = seat.player->getm_temp_totalMoney();
        seat.closeTurnRing();
    }
    // The pots have to be up before payPotsOffTheFelt, which takes one without a pile as not being
    // on the felt.
    for (int index = 0; index < potCount(); ++index) {
        log("aaaddd GameScene::updateGameOver( void ) look chippool = %d", index);
        table_.pots.showPot(index, false);
    }
    table_.pointer.SetVecIamgeIsShow(false);
    if (userIsSeated()) table_.bar.deactivate();
    payPotsOffTheFelt();
    updateGameOver_ShowPublicCard();
}

// Nothing flies for them: their winners' stacks take them at once.
void TableSettlement::payPotsOffTheFelt() const {
    for (const ChipPool_To_User& payOut : protocol().GetChipToUser()) {
        // The records stay in the list. When the timer reaches one of those paid here,
        // updateGameOver_AssignChip finds no pile and does nothing.
        if (isOnTheFelt(table_, payOut)) continue;
        for (const int number : payOut.playerSeat) {
            const UserTable* winner = table_.seats.GetLoaclUserTableBySeveID(number);
            if (winner) onLastChipArrived(*winner, payOut.chip, !morePaidTo(table_, *winner, nullptr));
        }
    }
}

void TableSettlement::updateGameOver_ShowPublicCard() {
    log("aaaddd GameScene::updateGameOver_ShowPublicCard( void )");
    // A reference, so the loop below advances the table's own count and a card counts as shown
    // once its deal is under way.
    int& shown = table_.view.mLoaclGameRoomInfo.LoaclGame_PublicCards_Num;
    log("aaaddd GameScene::updateGameOver_ShowPublicCard( void ) "
        "mLoaclGameRoomInfo.LoaclGame_PublicCards_Num = %d",
        shown);
    // With fewer than two players left there is nothing to compare, so the rest of the board stays
    // undealt.
    if (table_.seats.getCurPalyerNumber() < 2) {
        log("aaaddd GameScene::updateGameOver_ShowPublicCard( void ) mRef<=1");
        return updateGameOver_ShowHandCard();
    }
    if (shown >= Room_Info::kMaxPublicCards) {
        log("aaaddd GameScene::updateGameOver_ShowPublicCard( void ) good card public");
        return updateGameOver_ShowHandCard();
    }
    // For a whole board the cards start at 0, 0.6, 1.2, 2.6 and 4.0 seconds, and the hands follow
    // at 4.8. publicCardCount stops at kMaxPublicCards, which keeps the index within the table of
    // times.
    float delay = 0;
    for (; shown < publicCardCount(); ++shown) {
        log("aaaddd GameScene::updateGameOver_ShowPublicCard( void ) add= %d", shown);
        table_.hand.dealPublicCard(shown, delay);
        delay += kTimeAfterPublicCard[shown];
    }
    continueWith(&TableSettlement::updateGameOver_ShowHandCard, delay);
}

void TableSettlement::updateGameOver_ShowHandCard() {
    log("aaaddd GameScene::updateGameOver_ShowHandCard( void )");
    for (const UserTable& seat : table_.seats.all()) {
        if (const auto panel = seat.panel()) fadeOutAnew(&panel->allInMark(), kSlowFade);
        table_.seats.fadeHoleCards(seat, kSlowFade);
    }
    // A single player left wins without showing his hand.
    if (table_.seats.getCurPalyerNumber() < 2) return updateGameOver_AssignChip_Start();

    for (const UserTable& seat : table_.seats.all()) {
        if (seat.isInHand() && seat.panel()) showHand(seat);
    }
    continueWith(&TableSettlement::updateGameOver_AssignChip_Start, kSlowFade);
}

void TableSettlement::showHand(const UserTable& seat) const {
    const PlayerPanel panel = *seat.panel();
    // A caption the user already has is rewritten in place; only if that fails does he get a new
    // one like the others.
    if (seat.isOwnSeat() && panel.rewriteHandType(handTypeOf(seat), kShowdownCaption.name)) return;
    CreateCardType(seat.serverSeat, kShowdownCaption);
    // The user's own cards are not revealed, as he has been seeing them enlarged.
    if (!seat.isOwnSeat())
        panel.revealCards(*seat.player->getm_HankCrad_1(), *seat.player->getm_HankCrad_2());
}

void TableSettlement::updateGameOver_AssignChip_Start() {
    log("aaaddd GameScene::updateGameOver_AssignChip_Start( void )");
    if (table_.seats.getCurPalyerNumber() == 0) return updateGameOver_AssignChip_End();
    // Each tick pays one pot, until updateGameOver_AssignChip_End or a change of state stops the
    // timer.
    table_.view.screen().schedule(kPayOutTimer, kPayOutInterval,
                                  [this] { updateGameOver_AssignChip_Timer(); });
}

// Side pots are paid first, so the main pot is the last thing on the felt.
void TableSettlement::updateGameOver_AssignChip_Timer() {
    log("aaaddd GameScene::updateGameOver_AssignChip_Timer");
    // Only the timer is stopped here; the records of the protocol are left alone.
    if (!handIsOver()) return table_.view.screen().unschedule(kPayOutTimer);
    const ChipPool_To_User* payOut = protocol().GetChipToUserBack();
    if (!payOut || table_.seats.getCurPalyerNumber() == 0) return updateGameOver_AssignChip_End();
    updateGameOver_AssignChip(*payOut);
    // Removed only after use, because `payOut` points at the protocol's own record.
    protocol().GetChipToUserPopBack();
}

void TableSettlement::updateGameOver_AssignChip(const ChipPool_To_User& payOut) const {
    log("aaaddd GameScene::updateGameOver_AssignChip( void )");
    const ChipPile* pot = table_.pots.pile(payOut.poolIndex);
    if (!pot) return;
    for (const int number : payOut.playerSeat) {
        log("GameScene::updateGameOver_AssignChip seat = %d", number);
        const UserTable* winner = table_.seats.GetLoaclUserTableBySeveID(number);
        // A winner who has left gets no flight, but the pot is emptied all the same.
        if (winner && tookPart(*winner)) flyToWinner(*pot, *winner, payOut.chip);
    }
    table_.pots.emptyPot(payOut.poolIndex);
}

// Each winner's stack looks like the whole pot, and is worth the share.
void TableSettlement::flyToWinner(const ChipPile& pot, const UserTable& winner, std::int64_t share) const {
    log("GameScene::updateGameOver_AssignChip tigetUser_TableData->getm_temp_totalMoney() = %lld",
        static_cast<long long>(winner.player->getm_temp_totalMoney()));
    // When a pot of 600 is split between two, both stacks are built from 600 for their looks and
    // then set to their share of 300.
    const auto made = ChipPile::createByValue(pot.getChipPileValue());
    ChipPile* chips = made;
    chips->RankChipPile(true);
    chips->setChipPileValue(share);
    chips->setmSavaData(share);
    chips->setPosition(pot.position());
    table_.view.layer(TableLayer::Flights).addChild(chips, 0, winner.serverSeat);

    const auto onFirst = [&winner] { onFirstChipArrived(winner); };
    // morePaidTo is asked while this stack is still in the layer, so the stack is passed along to
    // be left out. Removing it comes last, since that may destroy it.
    const auto onLast = [this, &winner, chips] {
        onLastChipArrived(winner, chips->getmSavaData(), !morePaidTo(table_, winner, chips));
        chips->removeFromParent();
    };
    // The winner is held by reference and his place is read after the pause, so the stack heads
    // for the new place if the table has turned meanwhile.
    chips->runAction(act::after(kPauseBeforeFlight, [=, &winner] {
        chips->MoveChip(ChipPile::ChipPile_Move_Mode::PayOut, kFlightTime, kChipStagger, winner.place.seat,
                        true, onFirst, onLast);
    }));
}

void TableSettlement::stopPayOut() {
    table_.view.screen().unschedule(kPayOutTimer);
    // Without the records, morePaidTo finds no pot waiting, and a stack still flying can count as
    // the last.
    protocol().GetChipToUserClear();
}

void TableSettlement::updateGameOver_AssignChip_End() {
    log("aaaddd GameScene::updateGameOver_AssignChip_End( void )");
    stopPayOut();
    // Goes through all the places for pots and not just potCount(), so no pile is left over if the
    // protocol's count has dropped.
    for (int index = 0; index < Room_Info::kMaxPots; ++index) table_.pots.emptyPot(index);
    table_.hand.fadePublicCards();
    table_.view.layer(TableLayer::HoleCards).removeAllChildren();
    continueWith(&TableSettlement::updateGameOver_Reward, kPauseBeforeResults);
}

void TableSettlement::updateGameOver_Reward() {
    log("aaaddd GameScene::updateGameOver_Reward( void )");
    const int players = table_.seats.getCurPalyerNumber();
    log("aaaddd GameScene::updateGameOver_Reward( void ) mRef = %d", players);
    if (players == 0) dropCardsOfAbandonedHand();
    // The release follows in either case; an abandoned hand just waits the shortest time.
    continueWith(&TableSettlement::updateGameOver_ReleasePalyInfo,
                 players > 0 ? showResults() : kNoResultShowTime);
}

float TableSettlement::showResults() const {
    float showTime = kNoResultShowTime;
    for (const UserTable& seat : table_.seats.all()) {
        if (const auto panel = seat.panel()) panel->dismissHandType();
        // The longest result decides: 2.6 seconds if anybody won, 1.6 if there were only losses,
        // 0.3 if nobody's stack changed.
        if (tookPart(seat)) showTime = std::max(showTime, showResultOf(seat));
    }
    return showTime;
}

void TableSettlement::dropCardsOfAbandonedHand() const {
    for (const UserTable& seat : table_.seats.all()) {
        const auto panel = seat.panel();
        if (!panel) continue;
        panel->removeRevealedCards();
        if (panel->hideOwnCards()) log("HideCard updateGameOver_Reward 2");
        // showResultOf is not called for an abandoned hand, so a user who folded hears the losing
        // sound from here.
        if (seat.showsUser() && seat.player->getm_playerState() == PlayerState::Folded) playSound(kLoseSound);
    }
}

void TableSettlement::updateGameOver_ReleasePalyInfo() {
    if (!handIsOver()) return;
    log("aaaddd GameScene::updateGameOver_ReleasePalyInfo( void )");
    // With fewer than two players seated, the dealer button goes as well.
    if (table_.seats.occupiedCount() < 2) fadeOutAnew(table_.view.dealerButton(), kSlowFade);
    for (const UserTable& seat : table_.seats.all()) {
        if (const auto panel = seat.panel()) panel->fadeResult();
        seat.showStack();
    }
    updateDrop(table_, *protocol().getDropData());
    // Unlike the steps, the word that the table is ready goes out whatever the state has become.
    table_.view.later(kSlowFade, [] { protocol().HandleMsg(NET_REQ_R_READY_WAIT); });
}
