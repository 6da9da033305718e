#include <algorithm>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/HighestBet.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Requests.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Platform/Base/Log.h"

using namespace json;
using namespace wire;
using platform::log;
using results::post;

namespace {

// The time that the table gets to show a bet before the next turn, and the last bet before the pots.
constexpr int kTurnAfterBetMs = 100;
constexpr int kPotsAfterStreetMs = 750;

void takeFromStack(TablePalyerInfo& seat, std::int64_t chips) {
    seat.setm_curRunMoney(addChips(seat.getm_curRunMoney(), chips));
    seat.setm_totalMoney(std::max<std::int64_t>(0, addChips(seat.getm_totalMoney(), -chips)));
}

// A short stack still shows the whole blind. A blind that takes every chip leaves the player all in, and
// chips given to him later stay out of this hand.
void postBlind(TablePalyerInfo& seat, std::int64_t blind) {
    seat.setm_CurBetNum(blind);
    seat.setm_curRunMoney(0);
    takeFromStack(seat, blind);
    if (seat.getm_totalMoney() == 0) seat.setm_playerState(PlayerState::AllIn);
}

BetKind kindOfBet(const TablePalyerInfo& seat, std::int64_t chips, std::int64_t highestBet) {
    if (chips == 0) return BetKind::Check;
    if (chips >= seat.getm_totalMoney()) return BetKind::AllIn;
    return seat.getm_curRunMoney() + chips > highestBet ? BetKind::Raise : BetKind::Call;
}

}  // namespace

void ClientProtocol::notify_room_game_ready(Ready shown) {
    notifyRoom("room_game_ready", object({{"confirm", static_cast<int>(shown)}}));
}

void ClientProtocol::notify_room_bet(std::int64_t chips) {
    const TablePalyerInfo* own = seatAt(room_.ownSeat);
    if (!own) return;
    const std::int64_t amount = std::max<std::int64_t>(0, std::min(chips, own->getm_totalMoney()));
    UserInfo* user = UserInfo::getInstance();
    user->setChipCnt(addChips(user->getChipCnt(), -amount));
    notifyRoom("room_bet", object({{"chip", amount}}));
    movedThisTurn_ = true;
}

void ClientProtocol::notify_room_fold() {
    notifyRoom("room_fold");
    movedThisTurn_ = true;
}

void ClientProtocol::on_room_game_start(Body push) {
    payOuts_.clear();
    awaitsOwnClearing_ = false;
    turnAwaitsTheDeal_ = false;
    room_.publicCards = {};
    room_.publicCardCount = 0;
    room_.chipPools = {};
    room_.chipPoolCount = 0;
    for (TablePalyerInfo& seat : holdemSeats_) {
        seat.setm_playerState(PlayerState::InHand);
        seat.setm_CurBetNum(0);
        seat.setm_pokerEnum({});
    }
    clearStreetBets();

    room_.maxBetChip = 0;
    room_.curBankerSeat = readInt(push, "banker");
    room_.minBetMoney = readChips(push, "minBet");
    room_.bigBlindSeat = readSeat(push, "bigSeat");
    room_.smallBlindSeat = readSeat(push, "smallSeat");
    setSeatToAct(readInt(push, "curSeat"));
    log("minBetMoney = %lld", static_cast<long long>(room_.minBetMoney));

    // The server sends no bets for the blinds.
    if (TablePalyerInfo* big = seatAt(room_.bigBlindSeat)) {
        postBlind(*big, room_.minBetMoney);
        room_.maxBetChip = std::max(room_.maxBetChip, room_.minBetMoney);
    }
    if (TablePalyerInfo* small = seatAt(room_.smallBlindSeat)) postBlind(*small, room_.minBetMoney / 2);

    if (room_.ownSeat >= 0) takeOwnCards(room_, readArray(push, "card"));
    readOwnHandType(push);
    clearPresets();
    room_.roomState = RoomStateWord::Dealing;
    post(receiver(), NET_SUC_R_GAME_START);
}

void ClientProtocol::on_room_player_bet(Body push) {
    const int number = readSeat(push, "seat");
    TablePalyerInfo* seat = seatNamedByServer(number);
    if (!seat) return;
    const std::int64_t chips = readChips(push, "chip");
    const BetKind kind = kindOfBet(*seat, chips, room_.maxBetChip);
    seat->setm_CurBetNum(chips);
    seat->setm_CheckBetChipMode(kind);
    if (kind == BetKind::AllIn) seat->setm_playerState(PlayerState::AllIn);
    post(receiver(), NET_SUC_R_BET, number);  // the table counts on from the old amounts

    takeFromStack(*seat, chips);
    room_.maxBetChip = std::max(room_.maxBetChip, seat->getm_curRunMoney());
    const int next = readInt(push, "nextseat");
    if (next != room_.ownSeat) post(receiver(), NET_SUC_R_SELF_BUTTON_RESET);
    setSeatToAct(next);
    announceTurn(TurnCause::Bet, kTurnAfterBetMs);
}

void ClientProtocol::on_room_player_fold(Body push) {
    const int number = readSeat(push, "seat");
    TablePalyerInfo* seat = seatNamedByServer(number);
    if (!seat) return;
    payTheFolderWhatOnlyHeCouldMatch(number);
    seat->setm_playerState(PlayerState::Folded);
    lowerHighestBetAfterLeaving();
    post(receiver(), NET_SUC_R_FOLD, number);
    if (seat->getm_playerID() == UserInfo::getInstance()->getUserId()) room_.ownCards = {};
    post(receiver(), NET_SUC_R_SELF_BUTTON_RESET);

    const int next = readInt(push, "nextseat");
    if (number == room_.ownSeat) movedThisTurn_ = false;
    if (room_.curSeat == number) {
        setSeatToAct(next);
        announceTurn(TurnCause::Fold);
    } else if (next == kNoSeat) {
        announceTurn(TurnCause::LastFoldOutOfTurn);
    }
}

void ClientProtocol::on_room_update_chip_pool(Body push) {
    log("ClientProtocol::on_room_update_chip_pool begin");
    const auto pots = readList(push, "chipPools", toChips);
    if (pots.empty()) return log("jvalue[chipPools].size() == 0");

    const std::int64_t onTheFelt = addChips(chipsInPots(), streetBets());
    room_.chipPoolCount = static_cast<int>(std::min(pots.size(), room_.chipPools.size()));
    for (int pot = 0; pot < room_.chipPoolCount; ++pot) {
        if (pots[pot] > 0) room_.chipPools[pot] = pots[pot];
    }
    room_.roomState = RoomStateWord::PotsMoving;
    results::postLater(receiver(), NET_SUC_R_CHIP_POOLS, kPotsAfterStreetMs);

    // A running table still has to move the street's bets into the pots, and give back what they leave out.
    if (isRunningScreen(SceneId::HoldemTable)) return;
    giveBackUnmatchedBet(addChips(onTheFelt, -chipsInPots()));
    clearStreetBets();
}

std::int64_t ClientProtocol::chipsInPots() const {
    std::int64_t chips = 0;
    for (int pot = 0; pot < room_.chipPoolCount; ++pot)
        chips = addChips(chips, std::max<std::int64_t>(room_.chipPools[pot], 0));
    return chips;
}

// Those of players who left among them, as far as they stand.
std::int64_t ClientProtocol::streetBets() const {
    std::int64_t chips = 0;
    for (std::size_t seat = 0; seat < holdemSeats_.size(); ++seat)
        chips = addChips(chips, addChips(holdemSeats_[seat].getm_curRunMoney(), leftBets_[seat]));
    return chips;
}

// The chips that the pots hold less than the pots and the street bets did: the server gave them back to the
// one whose bet nobody matched, and no message says so. What went back to those who left went with them, so
// the chips go to the one bet of a seated player that stands highest, nobody's when two stand as high.
void ClientProtocol::giveBackUnmatchedBet(std::int64_t chips) {
    if (chips <= 0) return;
    TablePalyerInfo* highest = soleHighestBettor(
        holdemSeats_, [](const TablePalyerInfo& seat) { return seat.getm_curRunMoney(); },
        std::ranges::max(leftBets_));
    if (!highest || !highest->getm_MarkHaveUser()) return;
    highest->setm_totalMoney(
        addChips(highest->getm_totalMoney(), std::min(chips, highest->getm_curRunMoney())));
}

void ClientProtocol::on_room_next_run(Body push) {
    log("ClientProtocol: on_room_next_run!");
    clearStreetBets();
    room_.maxBetChip = 0;
    setSeatToAct(readInt(push, "curSeat"));
    if (room_.curSeat >= 0) room_.roomState = RoomStateWord::Betting;
    appendPublicCards(room_, readArray(push, "card"));
    readOwnHandType(push);
    post(receiver(), NET_SUC_R_NEXT_RUN);
}

void ClientProtocol::setSeatToAct(int seat) {
    room_.curSeat = seat;
    movedThisTurn_ = false;
}

void ClientProtocol::clearStreetBets() {
    for (TablePalyerInfo& seat : holdemSeats_) seat.setm_curRunMoney(0);
    leftBets_ = {};
    paidAtFold_ = {};
}

void ClientProtocol::readOwnHandType(Body push) {
    TablePalyerInfo* own = seatAt(room_.ownSeat);
    if (!own || !has(push, "pokerType")) return;
    own->setm_pokerEnum(readHandTypeKey(push));
    TrackSystem::getInstancd()->setPokerType(readText(push, "pokerType"));
}

void ClientProtocol::announceTurn(TurnCause cause, int delayMs) {
    turnAwaitsTheDeal_ = false;
    log("MsgSystem::getInstance()->SendMsg NET_SUC_R_NEXTSEAT_PALY %d", static_cast<int>(cause));
    results::postLater(receiver(), NET_SUC_R_NEXTSEAT_PALY, delayMs);
}
