// The room lists, and a player's requests to a table.

#include "PracticeServer/Requests/Routes.h"

namespace practice {
namespace {

using catalogue::kStakes;

// The "roomid" with which a client leaves the choice of table to quickStart.
constexpr int kServerPicks = -1;
constexpr int kLevels = kStakes.size();

// All three tests must pass. A table with 9 seats needs a nonzero "condition_9"; if it is full it
// needs "condition_f" as well, and if nobody sits there "condition_e".
bool passesFilters(const Call& call, const Table& table) {
    const std::string sizeFilter = "condition_" + std::to_string(table.seats().size());
    return call.number(sizeFilter.c_str()) != 0 && (!table.isFull() || call.number("condition_f") != 0) &&
           (table.seatedPlayers() > 0 || call.number("condition_e") != 0);
}

// Empty seats are skipped, but "seat" keeps the real position: with players in seats 0 and 4 the
// list has two entries, numbered 0 and 4.
Json::Value seatedPlayers(World& world, const Table& table) {
    Json::Value list(Json::arrayValue);
    for (int seat = 0; seat < std::ssize(table.seats()); ++seat) {
        const Account* player = world.find(table.seats()[seat].player);
        if (player) list.append(with(playerEntry(world, *player), {{"seat", seat}}));
    }
    return list;
}

Json::Value roomEntry(const Table* table) {
    Json::Value entry = object({{"roomID", table->id()},
                                {"peopleLimit", table->seats().size()},
                                {"playerNum", table->seatedPlayers()}});
    if (table->game() != Game::PokDeng) return entry;
    // Either 0 or 1. With five seated and the banker's seat taken, the reply says 1 banker and 4
    // general players.
    const int bankers = table->seats()[Table::kBankerSeat].player != 0;
    return with(entry, {{"bankplayer", bankers}, {"generalplayer", table->seatedPlayers() - bankers}});
}

// On the wire the pok deng levels follow the hold'em levels.
template <Game game>
Json::Value listRooms(Call& call) {
    // Inside the server both games number their levels from 1. With an offset of 6, a pok deng
    // request for level 8 means level 2. A number outside the game's own range falls back to the
    // level that suits the user's chips.
    const int offset = game == Game::PokDeng ? kLevels : 0;
    const std::int64_t asked = call.number("level");
    const int level =
        asked > offset && asked <= offset + kLevels ? asked - offset : CardRoom::levelFor(call.user().chips);
    std::vector<const Table*> tables;
    for (const auto& [id, table] : call.rooms.tables()) {
        if (table.game() == game && table.level() == level && passesFilters(call, table))
            tables.push_back(&table);
    }

    // Counts up as arrayOf walks through kStakes, so the first entry gets offset + 1. It is
    // captured by reference, so even a copy of the lambda goes on with the same count.
    int listedLevel = offset;
    const auto limits = [&listedLevel](const catalogue::Stakes& stakes) {
        return object(
            {{"level", ++listedLevel}, {"minCarry", stakes.leastBuyIn}, {"maxCarry", stakes.mostBuyIn}});
    };
    const auto page = call.page(tables);
    const std::int64_t bigBlind = kStakes[level - 1].bigBlind;  // also the least bet of pok deng
    // The stakes go out under a key that depends on the game: a big blind of 100 gives a
    // "smallBlind" of 50 in hold'em but a "smallBet" of 100 in pok deng.
    Json::Value result = object(
        {{"chip", call.user().chips},
         {"level", level + offset},
         {"exp", kStakes[level - 1].experienceFactor},
         {game == Game::Holdem ? "smallBlind" : "smallBet", game == Game::Holdem ? bigBlind / 2 : bigBlind},
         {"roomConfig", arrayOf(kStakes, limits)},
         {"rooms", arrayOf(page, roomEntry)}});
    // Only the first table listed comes with its players; for another table the client asks
    // listSeats. The test is needed because front() must not be called on an empty page.
    if (!page.empty()) result["roomPlayer"] = seatedPlayers(call.world, *page.front());
    return result;
}

// The key is a parameter because the requests spell it differently: "roomID" for the seats,
// "roomid" for joining.
Table& namedTable(Call& call, const char* key) {
    Table* table = call.rooms.find(call.number(key));
    refuseUnless(table != nullptr, "STR_ROOM_UNKNOWN");
    return *table;
}

Json::Value listSeats(Call& call) {
    return object({{"roomPlayer", seatedPlayers(call.world, namedTable(call, "roomID"))}});
}

Json::Value roomAddress(Call& call) {
    return object({{"roomIP", call.world.host()}});
}

// The new table is found and checked before the old one is left, so a refused join leaves the user
// where they were. Joining the present table again skips the departure.
template <Game game>
Json::Value join(Call& call) {
    Account& user = call.user();
    Table& table = call.number("roomid") == kServerPicks ? call.rooms.quickStart(user, game)
                                                         : namedTable(call, "roomid");
    // Needed for a table named by id, which could belong to the other game.
    refuseUnless(table.game() == game, "STR_ROOM_UNKNOWN");
    if (Table* old = call.rooms.tableOf(user.id); old && old != &table) {
        // Quietly: the client would take news of the old table for news of the new one.
        old->onDisconnect(user.id);
        old->standUp(user);
    }
    table.join(user);
    return {};
}

// The table is the one the user has joined, not one named in the request, and a user in no room is
// refused. The same holds for standing up, leaving, betting and folding.
Json::Value sitDown(Call& call) {
    call.table().sitDown(call.user(), call.number("seat"), call.number("carryBet"),
                         call.number("autofill") != 0);
    return {};
}

Json::Value standUp(Call& call) {
    call.table().standUp(call.user());
    return {};
}

Json::Value leave(Call& call) {
    call.table().leave(call.user());
    return {};
}

// A confirmation may cross the player's own exit, so it is never refused.
Json::Value confirm(Call& call) {
    if (Table* table = call.rooms.tableOf(call.player))
        table->confirm(call.user(), Ready(call.number("confirm")));
    return {};
}

Json::Value bet(Call& call) {
    call.table().bet(call.user(), call.number("chip"));
    return {};
}

Json::Value fold(Call& call) {
    call.table().fold(call.user());
    return {};
}

// Only listing and joining depend on the game. The pok deng names for sitting, standing and
// leaving share the hold'em handlers, since these find the table through the player.
constexpr Route kRoutes[]{
    {"gameRoom_handler", "room_list", listRooms<Game::Holdem>, Route::Reply::AsFunc},
    {"gameRoom_handler", "pokD_room_list", listRooms<Game::PokDeng>, Route::Reply::AsFunc},
    {"gameRoom_handler", "room_player", listSeats, Route::Reply::AsFunc},
    {"gameRoom_handler", "room_ip", roomAddress, Route::Reply::AsFunc},
    {"room_join", nullptr, join<Game::Holdem>},
    {"room_sit_down", nullptr, sitDown},
    {"room_stand_up", nullptr, standUp},
    {"room_exit", nullptr, leave},
    {"room_game_ready", nullptr, confirm},
    {"room_bet", nullptr, bet},
    {"room_fold", nullptr, fold},
    {"room_pokD_join", nullptr, join<Game::PokDeng>},
    {"room_pokD_sit_down", nullptr, sitDown},
    {"room_pokD_stand_up", nullptr, standUp},
    {"room_pokD_exit", nullptr, leave},
};

}  // namespace

Routes roomRoutes() {
    return kRoutes;
}

}  // namespace practice
