#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Base/Geometry.h"

class ChipPile;
struct TableVisit;
struct UserTable;

// The piles of the main pot and the side pots, and the gathering of a street's bets into them.
class TablePots {
public:
    explicit TablePots(TableVisit& table) : table_(table) {}

    // Gathers the bets, splits off new side pots, and tells the server when it has done so.
    void updateChipPool();

    // Makes the pile show the server's amount with its label open; `atOnce` spares the fading in of its
    // chips.
    void showPot(int index, bool atOnce) const;
    ChipPile* pile(int index) const;  // null when there is none
    void emptyPot(int index) const;

private:
    int currentPot() const;
    ChipPile& ensurePile(int index) const;
    ChipPile& fillPile(int index, bool atOnce) const;
    float gatherBets() const;
    std::int64_t chipsGivenBack() const;
    std::int64_t standingBet(const UserTable& seat) const;
    const UserTable* highestBettor() const;
    float giveBack(const UserTable& seat, std::int64_t chips) const;
    float flyFromBetBoard(const UserTable& seat, std::int64_t chips, platform::Vec2 target,
                          std::function<void()> onLanded) const;
    void updateChipPool_next_one();
    void splitOffSidePots();
    bool flyToSidePot(int index) const;
    void updateChipPool_next_two() const;
    void showUnpaidPots() const;

    TableVisit& table_;
};
