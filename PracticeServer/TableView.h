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
    // Above 0: when a hand leaves the player less than the big blind, he buys in again to this, or stands up
    // if it is below the least buy-in.
    Chips buyIn = 0;
};

// A table that is set up keeps these players: no other computer player comes, and only those given a buy-in
// buy in again.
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
    Chips bet = 0;        // in this betting round, also of a player who has left it
    bool inHand = false;  // dealt in and not folded
    std::vector<Card_Data> cards;
};

// What the user's seat may put in now, in chips added to its bet, by the rules of the hand; all 0 while the
// user is out of it or all in.
struct Offer {
    Chips call = 0;        // what a call moves: the highest bet, or as much of it as anybody can match
    Chips leastRaise = 0;  // 0 while the raising is closed to the user
    Chips mostRaise = 0;   // the most that another player can still match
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
    Offer userOffer;
};

}  // namespace practice
