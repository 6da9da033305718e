#include <algorithm>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Wire/Readers.h"
#include "Platform/Base/Log.h"

using platform::log;
using wire::addChips;

namespace {

std::int64_t amountToCall(const Room_Info& room, const TablePalyerInfo& seat) {
    return room.maxBetChip - seat.getm_curRunMoney();
}

bool contestsThePot(const TablePalyerInfo& seat) {
    const PlayerState state = seat.getm_playerState();
    return seat.getm_MarkHaveUser() && (state == PlayerState::InHand || state == PlayerState::AllIn);
}

// The most that the player can bring to the street.
std::int64_t streetReach(const TablePalyerInfo& seat) {
    const bool hasChipsBehind = seat.getm_playerState() == PlayerState::InHand;
    return seat.getm_curRunMoney() + (hasChipsBehind ? seat.getm_totalMoney() : 0);
}

}  // namespace

std::int64_t ClientProtocol::getMinBetChip() {
    const TablePalyerInfo* own = seatAt(room_.ownSeat);
    if (!own) return 0;
    const std::int64_t toCall = amountToCall(room_, *own);
    if (toCall == 0) return room_.minBetMoney;
    if (toCall > 0) return 2 * toCall;
    log("error getMinBetChip");
    return 0;
}

std::int64_t ClientProtocol::GetAllInBetNum(int seat) {
    const TablePalyerInfo* bettor = seatAt(seat);
    if (!bettor || !bettor->getm_MarkHaveUser()) return 0;

    std::int64_t largest = 0;
    std::int64_t second = 0;
    for (const TablePalyerInfo& player : holdemSeats_) {
        if (!contestsThePot(player)) continue;
        const std::int64_t reach = streetReach(player);
        second = std::max(second, std::min(largest, reach));
        largest = std::max(largest, reach);
    }
    return std::max<std::int64_t>(0,
                                  std::min(second - bettor->getm_curRunMoney(), bettor->getm_totalMoney()));
}

bool ClientProtocol::IsOnlyAllin() {
    const TablePalyerInfo* own = seatAt(room_.ownSeat);
    return own && room_.curSeat == room_.ownSeat &&
           amountToCall(room_, *own) >= GetAllInBetNum(room_.ownSeat);
}

bool ClientProtocol::AutoPlay() {
    const TablePalyerInfo* own = seatAt(room_.ownSeat);
    if (!own || room_.curSeat != room_.ownSeat || !IsAutoPlay()) return false;
    log("AutoPlay %d %d %d %d|%d", presets_.checkOrFold, presets_.call, presets_.callAny, presets_.allIn,
        room_.ownSeat);

    if (presets_.checkOrFold && amountToCall(room_, *own) == 0) {
        notify_room_bet(0);
    } else if (presets_.checkOrFold) {
        notify_room_fold();
    } else if (presets_.call || presets_.callAny) {
        ActionCall(*own);
    } else {
        notify_room_bet(GetAllInBetNum(room_.ownSeat));
    }
    return true;
}

// The server gives back what a player who is out of the hand bet above what anyone still in it can bring to
// the street, so his street bet comes down to that, and what the others are asked to call comes down with the
// bet that set it. A later leave lowers it again from there.
void ClientProtocol::lowerHighestBetAfterLeaving() {
    const std::int64_t mostBet = mostStreetBet();
    std::int64_t reach = 0;
    for (const TablePalyerInfo& seat : holdemSeats_) {
        if (contestsThePot(seat)) reach = std::max(reach, streetReach(seat));
    }
    std::int64_t highest = 0;
    for (std::size_t number = 0; number < holdemSeats_.size(); ++number) {
        TablePalyerInfo& seat = holdemSeats_[number];
        if (!contestsThePot(seat)) seat.setm_curRunMoney(std::min(seat.getm_curRunMoney(), reach));
        leftBets_[number] = std::min(leftBets_[number], reach);
        highest = std::max({highest, seat.getm_curRunMoney(), leftBets_[number]});
    }
    if (mostBet == room_.maxBetChip) room_.maxBetChip = highest;
}

// Those of players who left among them.
std::int64_t ClientProtocol::mostStreetBet() const {
    std::int64_t most = std::ranges::max(leftBets_);
    for (const TablePalyerInfo& seat : holdemSeats_) most = std::max(most, seat.getm_curRunMoney());
    return most;
}

std::int64_t ClientProtocol::leftBet(int seat) const {
    return seat >= 0 && seat < std::ssize(leftBets_) ? leftBets_[seat] : 0;
}

std::int64_t ClientProtocol::paidAtFold(int seat) const {
    return seat >= 0 && seat < std::ssize(paidAtFold_) ? paidAtFold_[seat] : 0;
}

// The server's rule for a fold, which no push tells: of the bets, those of players who left among them, what
// nobody else still in the hand can match any more goes at once to the one who folds, as far as he could
// have matched it himself, as a side pot goes to its last contender. The bet boards come down by as much, and
// with the bet that set it, what the others are asked to call.
void ClientProtocol::payTheFolderWhatOnlyHeCouldMatch(int folder) {
    TablePalyerInfo& own = holdemSeats_.at(folder);
    if (!contestsThePot(own)) return;
    std::int64_t othersReach = -1;
    for (const TablePalyerInfo& seat : holdemSeats_) {
        if (&seat != &own && contestsThePot(seat)) othersReach = std::max(othersReach, streetReach(seat));
    }
    if (othersReach < 0) return;  // the last one in the hand has won it and stays in
    const std::int64_t ownReach = streetReach(own);
    const bool mostHeldTheHighest = mostStreetBet() == room_.maxBetChip;
    const auto takeFrom = [othersReach, ownReach](std::int64_t& bet) {
        const std::int64_t taken = std::max<std::int64_t>(0, std::min(bet, ownReach) - othersReach);
        bet -= taken;
        return taken;
    };
    std::int64_t won = 0;
    for (std::size_t number = 0; number < holdemSeats_.size(); ++number) {
        TablePalyerInfo& seat = holdemSeats_[number];
        std::int64_t bet = seat.getm_curRunMoney();
        const std::int64_t taken = addChips(takeFrom(bet), takeFrom(leftBets_[number]));
        seat.setm_curRunMoney(bet);
        paidAtFold_[number] = addChips(paidAtFold_[number], taken);
        won = addChips(won, taken);
    }
    own.setm_totalMoney(addChips(own.getm_totalMoney(), won));
    if (mostHeldTheHighest) room_.maxBetChip = mostStreetBet();
}

void ClientProtocol::ActionCall(const TablePalyerInfo& own) {
    if (room_.roomState != RoomStateWord::Betting || own.getm_playerState() != PlayerState::InHand) return;
    const std::int64_t toCall = amountToCall(room_, own);
    const std::int64_t allIn = GetAllInBetNum(room_.ownSeat);
    if (toCall < allIn) log("Action call.");
    notify_room_bet(std::min(toCall, allIn));
}
