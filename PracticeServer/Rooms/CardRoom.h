#pragma once

#include <map>

#include "PracticeServer/Rooms/Table.h"

namespace practice {

// All the tables. A person is at one of them at most; a computer player plays at many at once.
class CardRoom {
public:
    explicit CardRoom(World& world);

    const std::map<int, Table>& tables() const { return tables_; }
    Table* find(std::int64_t id);
    Table* tableOf(int player);
    Table& setUp(const TableSetup& setup);

    // The highest level that these chips can play comfortably.
    static int levelFor(Chips chips);
    // Refuses a person who cannot buy in anywhere.
    Table& quickStart(const Account& person, Game game);

    void poll();

private:
    Table& open(int id, Game game, const TableSetup& setup);

    World& world_;
    std::map<int, Table> tables_;
    int lastSetUp_ = 0;
};

}  // namespace practice
