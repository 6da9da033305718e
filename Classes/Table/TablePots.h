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

    // A leave or a fold may leave nobody in the hand who can match all of the bet of a player who left: the
    // server gives the rest back to him at once, and his board comes down to what stands. The record counts
    // the bet of a leaver only after it has told the table of the stand-up, so a stand-up lowers them a frame
    // later.
    void lowerBoardsOfLeavers() const;
    void lowerBoardsOfLeaversOnceCounted() const;

private:
    int currentPot() const;
    ChipPile& ensurePile(int index) const;
    ChipPile& fillPile(int index, bool atOnce) const;
    float gatherBets() const;
    std::int64_t chipsGivenBack() const;
    std::int64_t standingBet(const UserTable& seat) const;
    std::int64_t takenAlong(const UserTable& seat) const;
    std::int64_t takenAtFoldsOnBoard(const UserTable& seat) const;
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
