/*
 * Settles a finished Hold'em hand from a single push. The board, pay-outs, stacks and drop are
 * stored first, then the notice is posted, and tracking comes last because it reads the settled
 * seats and board. The pay-outs stay in payOuts_ after the notice and are removed one at a time
 * from the back.
 */
#include <algorithm>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Platform/Base/Log.h"

using namespace json;
using namespace wire;
using platform::log;

namespace {

// A table makes no more pots than Room_Info holds, and a pot has no more winners than a table has seats.
std::vector<ChipPool_To_User> readPayOuts(const Json::Value& push) {
    std::vector<ChipPool_To_User> payOuts;
    int index = 0;
    forFirst(push, "seatwinchip", Room_Info::kMaxPots, [&](const Json::Value& entry) {
        // The index counts every entry read, including those discarded below, so it remains the
        // pot's position in the push: if the second of three pots has no valid winner, the indexes
        // left are 0 and 2.
        ChipPool_To_User pot{index++, readList(entry, "playerSeat", toSeat, kHoldemSeatCount),
                             readChips(entry, "chip"), readChips(entry, "betChip")};
        // Seats outside the table are removed first, and a pot left without winners is then not
        // kept.
        std::erase_if(pot.playerSeat, [](int seat) { return seat < 0 || seat >= kHoldemSeatCount; });
        for (const int seat : pot.playerSeat) {
            log("ClientProtocol::on_room_game_over seat = %d , GetChipPool Chip = %lld", seat,
                static_cast<long long>(pot.chip));
        }
        if (!pot.playerSeat.empty()) payOuts.push_back(std::move(pot));
    });
    return payOuts;
}

void readDrop(const Json::Value& source, DropRecInfo& drop) {
    // Keeps a value sent as 0 apart from a key that is missing, which becomes kNone.
    const auto read = [&](const char* key) {
        return has(source, key) ? readInt(source, key) : DropRecInfo::kNone;
    };
    // The award is written only when above zero, so an earlier one otherwise stays in drop. The
    // fields below are overwritten on each call.
    if (read("award") > 0) drop.award = read("award");
    drop.awardID = read("awardID");
    drop.exp = read("exp");
    drop.item = read("item");
    drop.needExp = read("needExp");
    drop.uid = read("uid");
}

// Needs ownSeat to be zero or more; trackOwnResult returns early for a negative one.
tracking::HandResult outcomeFor(int ownSeat, std::int64_t won, std::span<const TablePalyerInfo> seats) {
    using tracking::HandResult;
    const auto stayedIn = [](const TablePalyerInfo& seat) {
        return seat.getm_MarkHaveUser() && seat.getm_playerState() != PlayerState::Folded;
    };
    if (ownSeat >= std::ssize(seats) || !stayedIn(seats[ownSeat])) return HandResult::Fold;
    // The user is known to have stayed in by now, so a count of one means that everyone else
    // folded. This is tested before the chips, so such a hand is WinWithoutShow whatever was won.
    if (std::ranges::count_if(seats, stayedIn) == 1) return HandResult::WinWithoutShow;
    return won > 0 ? HandResult::Win : HandResult::Lose;
}

void trackBoard(const Room_Info& room) {
    std::vector<std::vector<int>> cards;
    // Only the first publicCardCount entries are dealt cards; the rest of the array is left out.
    for (const Card_Data& card : std::span(room.publicCards).first(room.publicCardCount)) {
        cards.push_back({card.suit, card.point});
    }
    TrackSystem::getInstancd()->setPublicCards(cards);
    TrackSystem::getInstancd()->setPublicCardCount(room.publicCardCount);
}

// Takes the seat from the tracker, not from room_, and reports the first entry for that seat.
// Without such an entry no result is tracked.
void trackOwnResult(const Json::Value& push, std::span<const TablePalyerInfo> seats) {
    const int ownSeat = TrackSystem::getInstancd()->getSeatNum();
    if (ownSeat < 0) return;
    for (const Json::Value& entry : readArray(push, "gameEndData")) {
        if (readSeat(entry, "seat") != ownSeat) continue;
        // The win is reported before the percentage is taken off, with the percentage beside it.
        // For a win of 1000 and a percentage of 50 the event carries both numbers, while
        // settleSeats gives the seat 950.
        const std::int64_t won = readChips(entry, "win");
        TrackSystem::getInstancd()->setPokerType(readText(entry, "pokerType"));
        return track(Behavior::GameResult,
                     {{BehaviorParam::ChipsWon, won},
                      {BehaviorParam::Percentage, readChips(entry, "percentage")},
                      {BehaviorParam::Experience, readInt(member(push, "dropResult"), "exp")},
                      {BehaviorParam::HandResult, outcomeFor(ownSeat, won, seats)}});
    }
}

void trackDrop(const Json::Value& source, const DropRecInfo& drop) {
    if (drop.item != DropRecInfo::kNone) {
        track(Behavior::ItemDrop, {{BehaviorParam::ItemId, drop.item}, {BehaviorParam::Amount, 1}});
    }
    // A "level" key marks a level-up and holds the new level, so 8 is tracked as going from 7 to
    // 8. The award is read from source because drop.award may still be an earlier one.
    if (!has(source, "level")) return;
    const std::int64_t level = readInt(source, "level");
    track(Behavior::LevelUpReward, {{BehaviorParam::OldLevel, level - 1},
                                    {BehaviorParam::NewLevel, level},
                                    {BehaviorParam::ItemId, readInt(source, "awardID")},
                                    {BehaviorParam::Amount, readInt(source, "award")}});
}

}  // namespace

void ClientProtocol::on_room_game_over(Body push) {
    log("Client:Game over!");
    appendPublicCards(room_, readArray(push, "card"));
    payOuts_ = readPayOuts(push);
    settleSeats(readArray(push, "gameEndData"));
    readDrop(member(push, "dropResult"), drop_);
    room_.roomState = RoomStateWord::HandOver;
    movedThisTurn_ = false;
    const TablePalyerInfo* own = seatAt(room_.ownSeat);
    // Must follow settleSeats, which writes the new stack. With a minimum bet of 200, a stack of
    // 150 sets the flag and one of exactly 200 does not. standUpInPlaceOfLostPush relies on it.
    awaitsOwnClearing_ = own && own->getm_totalMoney() < room_.minBetMoney;
    results::post(receiver(), NET_SUC_R_GAME_OVER);

    // Only tracking needs both parts; the hand has been settled and announced either way.
    if (!has(push, "dropResult") || !has(push, "gameEndData")) return;
    trackBoard(room_);
    trackOwnResult(push, seatsOfThisRoom());
    trackDrop(member(push, "dropResult"), drop_);
}

// A view into holdemSeats_, not a copy. The clamp matters because maxPlayerNum comes from the
// server, and first() must not be given more seats than the array has.
std::span<TablePalyerInfo> ClientProtocol::seatsOfThisRoom() {
    return std::span(holdemSeats_).first(std::clamp(room_.maxPlayerNum, 0, kHoldemSeatCount));
}

void ClientProtocol::settleSeats(Body results) {
    for (TablePalyerInfo& seat : seatsOfThisRoom()) seat.setm_WinChip(0);
    // Saves every stack before the loop overwrites it, so the amount from before the settlement
    // stays available. A seat without an entry keeps its stack and shows no win.
    for (TablePalyerInfo& seat : holdemSeats_) seat.setm_temp_totalMoney(seat.getm_totalMoney());

    for (const Json::Value& entry : results) {
        TablePalyerInfo* seat = seatAt(readSeat(entry, "seat"));
        if (!seat) continue;
        const Json::Value& cards = readArray(entry, "cards");
        *seat->getm_HankCrad_1() = toCard(cards[0]);
        *seat->getm_HankCrad_2() = toCard(cards[1]);
        seat->setm_pokerEnum(readHandTypeKey(entry));
        seat->setm_totalMoney(readChips(entry, "chip"));
        seat->setm_WinChip(readChips(entry, "win") - readChips(entry, "percentage"));
        log("seat %d: stack %lld before and %lld after, won %lld", seat->getm_seatNum(),
            static_cast<long long>(seat->getm_temp_totalMoney()),
            static_cast<long long>(seat->getm_totalMoney()), static_cast<long long>(seat->getm_WinChip()));
    }
}

// Removes the pot that came last in the push; with none left it does nothing.
void ClientProtocol::GetChipToUserPopBack() {
    if (!payOuts_.empty()) payOuts_.pop_back();
}
