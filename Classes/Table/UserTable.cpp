/*
 * Answers questions about one seat from its player record and passes changes on to its panel and
 * bet board. The panel is looked up by tag on each call, so a seat without one simply shows
 * nothing.
 */
#include "Classes/Table/UserTable.h"

#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Table/TableServices.h"
#include "Classes/TableComponents/ScoreBoard.h"
#include "Platform/Widgets/Widget.h"

bool UserTable::isOccupied() const {
    return player->getm_MarkHaveUser();
}

// A player who is all in still counts here, but not in canBet().
bool UserTable::isInHand() const {
    const PlayerState state = player->getm_playerState();
    return isOccupied() && (state == PlayerState::InHand || state == PlayerState::AllIn);
}

bool UserTable::canBet() const {
    return isOccupied() && player->getm_playerState() == PlayerState::InHand;
}

bool UserTable::holds(int playerId) const {
    return isOccupied() && player->getm_playerID() == playerId;
}

bool UserTable::isOwnSeat() const {
    return serverSeat == table::room().ownSeat;
}

// This goes by the player's id and isOwnSeat() by the seat number, so the two can differ while the
// user changes seats.
bool UserTable::showsUser() const {
    return player->getm_playerID() == UserInfo::getInstance()->getUserId();
}

std::optional<PlayerPanel> UserTable::panel() const {
    platform::Node* root = seatNode->childByTag(PlayerPanel::kTag);
    if (!root) return {};
    return PlayerPanel(*root);
}

void UserTable::showStack() const {
    if (const auto shown = panel()) shown->showStack(player->getm_totalMoney());
}

// The bettor's id is kept with the chips so that holdsBettor() can tell whether that same player
// still has the seat.
void UserTable::putOnBetBoard(std::int64_t chips) const {
    scoreBoard->setmValue(wire::addChips(scoreBoard->getmValue(), chips));
    bettor = player->getm_playerID();
}

void UserTable::emptyBetBoard() const {
    scoreBoard->setmValue(0);
    bettor = kNobody;
    takenAtFoldsOff = 0;
}

bool UserTable::holdsBettor() const {
    return bettor != kNobody && holds(bettor);
}

void UserTable::closeTurnRing() const {
    if (const auto shown = panel()) shown->closeTurnRing();
}
