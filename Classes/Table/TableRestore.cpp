/*
 * Rebuilds the picture of a table from the state already held in the room, protocol and seat
 * records. The dealer button and the players come first, then pots, public cards and bets unless
 * the table is between hands, then the user's own controls and the hole cards. The players must
 * precede the controls, which need the panel of the user's own seat. resumeHand comes last
 * because, depending on the room's state, it may clear what the earlier steps put down.
 */
#include "Classes/Table/TableRestore.h"

#include <algorithm>
#include <array>

#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/ScoreBoard.h"
#include "Classes/TableComponents/SelfCardSetShow.h"
#include "Platform/Base/Log.h"

using namespace platform;
using namespace table;

namespace {

bool isBetweenHands() {
    using enum RoomStateWord;
    return room().roomState == HandOver || room().roomState == Preparing || room().roomState == Waiting;
}

void restoreDealerButton(TableVisit& table) {
    Node* button = table.view.dealerButton();
    const UserTable* dealer = table.seats.GetLoaclUserTableBySeveID(room().curBankerSeat);
    if (!button || !dealer) return;
    button->setPosition(dealer->place.dealerButton);
    // With a single player the button is put in place but not faded in.
    if (table.seats.occupiedCount() > 1) fadeInAnew(button, kSlowFade);
}

void loaclUpdateTable_FromSever(TableVisit& table) {
    for (UserTable& seat : table.seats.ring()) {
        if (!seat.isOccupied()) continue;
        const PlayerPanel panel = table.seats.showPlayer(seat, 0);
        if (seat.isOwnSeat()) {
            panel.addOwnExtras();
            table.seats.SetMoveSelfTablePaler(seat);
        }
        // The marks are set outright, without a fade; a player in the hand needs none.
        switch (seat.player->getm_playerState()) {
            case PlayerState::Waiting: panel.shade().setOpacity(kOpaque); break;
            case PlayerState::Folded: panel.showFolded(); break;
            case PlayerState::AllIn: panel.allInMark().setOpacity(kOpaque); break;
            case PlayerState::InHand: break;
        }
    }
}

void loaclUpdatePublicChipPool_FromSever(TableVisit& table) {
    for (int index = 0; index < potCount(); ++index) table.pots.showPot(index, true);
    // This is the index of the last pot, where TablePots gathers the next bets: three pots give 2,
    // and no pots give 0 rather than -1.
    table.view.mLoaclGameRoomInfo.LoaclGame_ChipPool_Id = std::max(0, potCount() - 1);
}

void loaclUpdatePublicCards_FromSever(TableVisit& table) {
    for (int index = 0; index < publicCardCount(); ++index) {
        // Stops at the first card that cannot be added, yet the count noted below is still the
        // server's.
        if (!table.hand.addPublicCard(index, true)) break;
    }
    table.view.mLoaclGameRoomInfo.LoaclGame_PublicCards_Num = publicCardCount();
}

// The bet of a player who left still stands before his seat, nobody's, as it did when he left.
void loaclUpdateScore_FromSever(TableVisit& table) {
    for (const UserTable& seat : table.seats.all()) {
        // The current bet of a waiting player is ignored, since he has no part in this hand.
        const bool isDealtIn = seat.isOccupied() && seat.player->getm_playerState() != PlayerState::Waiting;
        const std::int64_t bet = isDealtIn ? seat.player->getm_curRunMoney() : 0;
        const std::int64_t left = protocol().leftBet(seat.serverSeat);
        if (bet < 1 && left < 1) continue;
        seat.emptyBetBoard();
        // A seated player's own bet goes first. With a bet of 0 and 300 left by someone who has
        // gone, the board is set to 300 directly, without going through putOnBetBoard.
        bet > 0 ? seat.putOnBetBoard(bet) : seat.scoreBoard->setmValue(left);
        seat.scoreBoard->SetScoreBoard(true);
    }
}

void restoreOwnControls(TableVisit& table) {
    table.seats.markEmptySeats(UserTable::SeatState::Inviting);
    const UserTable* own = table.seats.ownSeat();
    // Without a seat or its panel there is nothing to control.
    if (!own || !own->panel()) return;
    table.bar.initButtonText();
    table.bar.ShowButton();
    switch (own->player->getm_playerState()) {
        case PlayerState::Waiting:
        case PlayerState::Folded:
        case PlayerState::AllIn: return table.bar.unEntButton();
        case PlayerState::InHand:
            // With nobody to act, the buttons stay as ShowButton left them.
            if (room().curSeat < 0) return;
            table.bar.EntButton();
            return table.bar.updateSelfButton(false);
    }
}

void loaclUpdateHankCard_FromSever(TableVisit& table) {
    for (const UserTable& seat : table.seats.all()) {
        if (!seat.isInHand()) continue;
        for (const TableSeats::HoleCard which : TableSeats::kHoleCards)
            table.seats.addHoleCard(seat, which, which);
    }
    // The null test also guards the use of ownSeat() that follows it.
    SelfCardSetShow* cards = table.seats.ownCards();
    if (!cards || !table.seats.ownSeat()->isInHand()) return;
    TableHand::loadOwnCards(*cards);
    // The cards are loaded before they are checked. If they are not valid, the user gets a message
    // and they are not turned up.
    if (!TableHand::ownCardsAreValid()) return showToast("Game Data Error 5!");
    cards->SetShowCard1(true, 0);
    cards->SetShowCard2(true, 0);
}

// Nobody may be to act while the pots are gathered, and a pointer at no seat would point at a wrong one.
void pointAtSeatToAct(TableVisit& table) {
    table.pointer.SetVecToIconBySeverId(room().curSeat);
    if (room().curSeat >= 0) table.pointer.SetVecIamgeIsShow(true);
}

// Words that no state of the server becomes. These leave the table as it is; 7 and the rest clear it.
bool isUnusedQuietWord(RoomStateWord word) {
    constexpr std::array kQuietWords{1, 2, 11};
    return std::ranges::count(kQuietWords, static_cast<int>(word)) > 0;
}

void resumeHand(TableVisit& table) {
    // Each case returns, so the check after the switch sees only words that it does not list.
    switch (room().roomState) {
        case RoomStateWord::Betting:
            table.turn.announce(0);
            log("MsgSystem::getInstance()->SendMsg NET_SUC_R_NEXTSEAT_PALY 7");
            return pointAtSeatToAct(table);
        case RoomStateWord::PotsMoving:
        case RoomStateWord::PotsGathered: return pointAtSeatToAct(table);
        case RoomStateWord::HandOver:
        // The server is told that this table is ready to wait before the remains of the hand are
        // cleared.
        case RoomStateWord::Preparing: protocol().HandleMsg(NET_REQ_R_READY_WAIT); return table.clearHand();
        case RoomStateWord::None:
        case RoomStateWord::Dealing:
        case RoomStateWord::Waiting: return;
    }
    if (!isUnusedQuietWord(room().roomState)) table.clearHand();
}

}  // namespace

void updateFiestarGameInfoFromSever(TableVisit& table) {
    restoreDealerButton(table);
    loaclUpdateTable_FromSever(table);
    if (!isBetweenHands()) {
        loaclUpdatePublicChipPool_FromSever(table);
        loaclUpdatePublicCards_FromSever(table);
        loaclUpdateScore_FromSever(table);
    }
    if (userIsSeated()) restoreOwnControls(table);
    // During the deal the hand part brings in the hole cards itself; in other states they are put
    // down directly.
    if (room().roomState == RoomStateWord::Dealing) {
        table.hand.JoinHankCardFalsh();
    } else {
        loaclUpdateHankCard_FromSever(table);
    }
    resumeHand(table);
}

void loaclUpdateShowHoleCards_FromSever(TableVisit& table) {
    table.settlement.updateGameOver_ReleasePalyInfo();
}
