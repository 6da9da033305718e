#include <algorithm>

#include "Classes/Client/ClientProtocol.h"
#include "Platform/Base/Log.h"

using platform::log;

namespace {

std::int64_t amountToCall(const Room_Info& room, const TablePalyerInfo& seat) {
    return room.maxBetChip - seat.getm_curRunMoney();
}

bool contestsThePot(const TablePalyerInfo& seat) {
    const PlayerState state = seat.getm_playerState();
    return seat.getm_MarkHaveUser() && (state == PlayerState::InHand || state == PlayerState::AllIn);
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
        const std::int64_t stack = player.getm_totalMoney() + player.getm_curRunMoney();
        second = std::max(second, std::min(largest, stack));
        largest = std::max(largest, stack);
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
    std::int64_t mostBet = std::ranges::max(leftBets_);
    std::int64_t reach = 0;
    for (const TablePalyerInfo& seat : holdemSeats_) {
        mostBet = std::max(mostBet, seat.getm_curRunMoney());
        const bool hasChipsBehind = seat.getm_playerState() == PlayerState::InHand;
        if (contestsThePot(seat)) {
            reach = std::max(reach, seat.getm_curRunMoney() + (hasChipsBehind ? seat.getm_totalMoney() : 0));
        }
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

std::int64_t ClientProtocol::leftBet(int seat) const {
    return seat >= 0 && seat < std::ssize(leftBets_) ? leftBets_[seat] : 0;
}

void ClientProtocol::ActionCall(const TablePalyerInfo& own) {
    if (room_.roomState != RoomStateWord::Betting || own.getm_playerState() != PlayerState::InHand) return;
    const std::int64_t toCall = amountToCall(room_, own);
    const std::int64_t allIn = GetAllInBetNum(room_.ownSeat);
    if (toCall < allIn) log("Action call.");
    notify_room_bet(std::min(toCall, allIn));
}
