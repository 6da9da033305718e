#pragma once

#include <cstdint>
#include <optional>

#include "Classes/Engine/ExplorerSystem/TableGeometry.h"
#include "Classes/Table/PlayerPanel.h"

class ScoreBoard;

namespace platform {
class Widget;
}

// How one server seat is drawn. Its pointers hold for a whole visit to the table.
struct UserTable {
    enum class SeatState { Empty, Inviting, Occupied };
    static constexpr int kNobody = -1;

    int serverSeat = 0;
    int localSlot = 0;  // the place that it has rotated to; 0 is the bottom centre
    SeatPlace place;
    SeatState seatState = SeatState::Empty;
    std::int64_t mValue = 0;  // the stack when the betting last stopped
    // The player whose chips lie on the bet board, until he leaves: the board stays, and what goes back of it
    // is his, not a newcomer's in the seat, even when he comes back himself.
    mutable int bettor = kNobody;
    // Of what folds took from the board, what it shows no more since its player left.
    mutable std::int64_t takenAtFoldsOff = 0;

    TablePalyerInfo* player = nullptr;  // the protocol's record of the seat
    platform::Widget* seatNode = nullptr;
    ScoreBoard* scoreBoard = nullptr;

    bool isOccupied() const;
    bool isInHand() const;  // dealt in and not folded
    bool canBet() const;    // in the hand and not all-in
    bool holds(int playerId) const;
    bool isOwnSeat() const;  // by the room's record, which a stand-up clears before the table hears of it
    bool showsUser() const;  // by the player's id, which it clears afterwards

    std::optional<PlayerPanel> panel() const;
    void showStack() const;                        // as the record has it
    void putOnBetBoard(std::int64_t chips) const;  // the seat's player's, which the caller flies there
    void emptyBetBoard() const;                    // the caller closes it
    bool holdsBettor() const;                      // the player whose chips lie on the bet board
    void closeTurnRing() const;
};
