#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/Client/Card_Data.h"

// How a test sets up a table and looks into it.
namespace practice {

using Chips = std::int64_t;
constexpr int kNoSeat = -1;

struct Move {
    enum class Kind { Fold, Call, Bet, AllIn, Stall };  // Call checks when it is free; Stall runs out of time
    Kind kind = Kind::Call;
    Chips amount = 0;  // of a Bet: the chips added
};

enum class Style { ByStrength, AlwaysCalls, AlwaysFolds, AlwaysAllIn };

struct ComputerSeat {
    int seat = 0;
    Chips stack = 0;
    Style style = Style::ByStrength;
    std::string name;  // empty: the player's own
};

// A table that is set up keeps these players: no other computer player comes, and none buys in again.
struct TableSetup {
    int seats = 9;  // 5 or 9
    int level = 1;  // 1-5; gives the blinds and the buy-in limits (Catalogue.h)
    std::vector<ComputerSeat> computers;
    int firstButton = 0;         // the first hand's button is the first player at or after this seat
    bool waitsForPerson = true;  // no hand starts unless a person is seated
};

// Cards are written "As Td 2c". What is not given comes from the shuffled rest of the deck.
struct StackedDeck {
    std::map<int, std::string> holeCards;  // by seat
    std::string board;
};

enum class Phase { Waiting, Dealing, Betting, Collecting, PayingOut };

struct SeatView {
    int playerId = 0;  // 0: empty
    Chips stack = 0;
    Chips bet = 0;        // in this betting round
    bool inHand = false;  // dealt in and not folded
    std::vector<Card_Data> cards;
};

struct TableView {
    Phase phase = Phase::Waiting;
    int handsFinished = 0;
    int button = kNoSeat;
    int seatToAct = kNoSeat;
    int userSeat = kNoSeat;
    Chips bigBlind = 0;
    std::vector<SeatView> seats;
    std::vector<Chips> pots;  // main pot first; without the bets of this round; none once they are paid
    Chips inPlay = 0;         // pots and bets, also of those who have left; none once they are paid
    std::vector<Card_Data> board;
};

}  // namespace practice
