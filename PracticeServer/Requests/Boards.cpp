// The five leader boards. The server lives for hours at most, so "today" is all that it has seen.

#include <algorithm>

#include "PracticeServer/Requests/Routes.h"

namespace practice {
namespace {

constexpr std::size_t kRows = 30;
constexpr std::size_t kYesterdaysLeaders = 3;
// The farthest that yesterdayOf moves a player down in one swap. Its loop stops early enough for
// this reach to stay inside the list.
constexpr int kLargestMove = 3;
constexpr double kSecondsPerActivityPoint = 60;

using Measure = Json::Value (*)(const Account&);

// By the board's "type", from 1.
constexpr Measure kMeasures[]{
    // The order is part of the protocol, as board() takes entry type - 1: chips, share of hands
    // won, chips won, hands won, activity. A new board belongs at the end.
    [](const Account& player) -> Json::Value { return player.chips; },
    [](const Account& player) -> Json::Value { return percentOfHands(player, Tally::HandsWon); },
    [](const Account& player) -> Json::Value { return tally(player, Tally::ChipsWon); },
    [](const Account& player) -> Json::Value { return tally(player, Tally::HandsWon); },
    [](const Account& player) -> Json::Value {
        return tally(player, Tally::SecondsPlayed) / kSecondsPerActivityPoint;
    },
};

// Yesterday's order: today's, with each computer player a few places off.
std::vector<Account*> yesterdayOf(std::vector<Account*> order, std::int64_t seed) {
    // The same seed and the same order give the same result, so a board that is asked for twice in
    // a day doesn't reshuffle itself.
    Dice dice(seed);
    // With ten players the places 0, 2, 4 and 6 are tried, as 6 + 3 is the last index. A list of
    // three or fewer stays as it is.
    for (std::size_t place = 0; place + kLargestMove < order.size(); place += 2) {
        Account*& other = order[place + dice.between(0, kLargestMove)];
        // A swap needs a computer player on both sides, so people keep their place and show no
        // movement.
        if (order[place]->isComputer && other->isComputer) std::swap(order[place], other);
    }
    return order;
}

// Ranks start at 1, and 0 means that the player is not on the board.
int rankIn(const std::vector<Account*>& order, const Account* player) {
    const auto found = std::ranges::find(order, player);
    return found == order.end() ? 0 : found - order.begin() + 1;
}

// The size is cut to the list's, because a span may not be asked for more than it has. The result
// only views the vector, which must outlive it.
std::span<Account* const> top(const std::vector<Account*>& order, std::size_t size) {
    return std::span(order).first(std::min(size, order.size()));
}

Json::Value board(Call& call) {
    const std::int64_t type = call.number("type");
    refuseUnless(type >= 1 && type <= std::ssize(kMeasures), "STR_REQUEST_REFUSED");
    const Measure measure = kMeasures[type - 1];
    const auto value = [measure](const Account* player) { return measure(*player).asDouble(); };

    std::vector<Account*> today = call.world.players();
    // Whoever has nothing to show on this board is left out, and so gets rank 0 when asking.
    std::erase_if(today, [&](const Account* player) { return value(player) <= 0; });
    // Players with equal values keep the order of the world's list, so ties don't change places
    // between two requests.
    std::ranges::stable_sort(today, std::greater{}, value);
    const std::vector<Account*> yesterday = yesterdayOf(today, call.world.now() / kDay + type);

    // A positive "upRanking" is a climb: fifth yesterday and third today gives 5 - 3 = 2. Both
    // lists hold the same players, so one who is missing gets 0 - 0.
    const auto row = [&](const Account* player) {
        return object({{"idBgt", player->id},
                       {"headImg", call.world.headUrl(*player)},
                       {"rankingData", measure(*player)},
                       {"upRanking", rankIn(yesterday, player) - rankIn(today, player)}});
    };
    const auto listed = [&](const Account* player) {
        return with(row(player), {{"playerName", player->name},
                                  {"ranking", rankIn(today, player)},
                                  {"online", player->isOnline ? 0 : 1}});  // 0 is online
    };
    // The rank is yesterday's, but the value beside it is the present one, as no older values are
    // kept.
    const auto leader = [&](const Account* player) {
        return with(row(player), {{"name", player->name}, {"rank", rankIn(yesterday, player)}});
    };
    const Account* user = &call.user();
    return object({{"ranks", arrayOf(top(today, kRows), listed)},
                   {"hRank", arrayOf(top(yesterday, kYesterdaysLeaders), leader)},
                   {"base", with(row(user), {{"name", user->name},
                                             {"rank", rankIn(today, user)},
                                             {"time", serverTimeText(call.world.now())}})}});
}

constexpr Route kRoutes[]{{"rank_list", nullptr, board}};

}  // namespace

Routes boardRoutes() {
    return kRoutes;
}

}  // namespace practice
