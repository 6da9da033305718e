/*
 * Creates the house's tables for every level of stakes when it is constructed, and then finds a
 * table by number, by player or by what a person can afford. The tables live in a map by number,
 * so searches go from the lowest number up, and references to them stay good because no entry is
 * erased here. Time reaches the tables only through poll(), which has to be called again and again
 * for hands to proceed.
 */
#include "PracticeServer/Rooms/CardRoom.h"

namespace practice {
namespace {

using catalogue::kStakes;

constexpr int kRoomsPerLevelId = 100;  // room 203 is the third of level 2
constexpr int kFirstSetUpId = 9001;
constexpr int kPokDengSeats = Table::kBankerSeat + 1;

struct HouseTable {
    int seats;
    int players;
};
// Quick start takes the first with a free seat. There are enough for two pages of the list.
constexpr HouseTable kHoldemTables[]{{9, 5}, {5, 3}, {9, 7}, {5, 4}, {9, 9}, {9, 3},
                                     {5, 2}, {5, 5}, {9, 8}, {5, 1}, {9, 0}, {5, 0}};
constexpr int kPokDengPlayers[]{4, 7, kPokDengSeats, 0};

}  // namespace

CardRoom::CardRoom(World& world) : world_(world) {
    for (int level = 1; level <= std::ssize(kStakes); ++level) {
        // The number is raised before it is used, so level 1 starts with room 101.
        for (int id = level * kRoomsPerLevelId; const auto [seats, players] : kHoldemTables) {
            open(++id, Game::Holdem, {.seats = seats, .level = level, .waitsForPerson = false})
                .fillWithHousePlayers(players);
        }
        // Pok deng rooms are numbered after all the hold'em levels: with five stakes, those of
        // level 1 would start at 601.
        for (int id = (level + kStakes.size()) * kRoomsPerLevelId; const int players : kPokDengPlayers) {
            open(++id, Game::PokDeng, {.seats = kPokDengSeats, .level = level}).fillWithHousePlayers(players);
        }
    }
}

Table& CardRoom::open(int id, Game game, const TableSetup& setup) {
    return tables_.try_emplace(id, world_, id, game, setup).first->second;
}

Table* CardRoom::find(std::int64_t id) {
    // A number too large for an int counts as not found. Cut down to 32 bits, 4294967397 would
    // pass for room 101.
    const auto found = std::in_range<int>(id) ? tables_.find(static_cast<int>(id)) : tables_.end();
    return found == tables_.end() ? nullptr : &found->second;
}

Table* CardRoom::tableOf(int player) {
    for (auto& [id, table] : tables_) {
        if (table.holds(player)) return &table;
    }
    return nullptr;
}

Table& CardRoom::setUp(const TableSetup& setup) {
    lastSetUp_ = std::max(lastSetUp_ + 1, kFirstSetUpId);
    return open(lastSetUp_, Game::Holdem, setup);
}

int CardRoom::levelFor(Chips chips) {
    // Starts at the top and goes down until the chips cover twice the largest buy-in. If that is
    // 10000, then 19999 chips lead to a lower level. Level 1 has no such condition.
    int level = kStakes.size();
    while (level > 1 && chips < 2 * kStakes[level - 1].mostBuyIn) --level;
    return level;
}

Table& CardRoom::quickStart(const Account& person, Game game) {
    // Comes before the test of the chips, so a person whose chips are all on the table still gets
    // back to it.
    if (Table* own = tableOf(person.id); own && own->game() == game) return *own;
    refuseUnless(person.chips >= kStakes.front().leastBuyIn, "STR_SITDOWN_LIMIT");
    // The latest table set up goes before the house's, whatever its level.
    if (lastSetUp_ != 0 && game == Game::Holdem) return tables_.at(lastSetUp_);
    for (auto& [id, table] : tables_) {
        if (table.game() == game && table.level() == levelFor(person.chips) && !table.isFull()) return table;
    }
    throw Refusal{"STR_SITDOWN_FULL"};
}

void CardRoom::poll() {
    for (auto& [id, table] : tables_) table.poll();
}

}  // namespace practice
