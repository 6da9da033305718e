#pragma once

#include <set>
#include <vector>

#include "PracticeServer/Rules/Cards.h"

namespace practice {

struct Pot {
    Chips amount = 0;
    std::vector<int> seats;  // who can win it, or, after the settlement, who won it; from the button's left
};

// One hand of no-limit Texas Hold'em, from the blinds to the settlement. Its driver repeats: bet() or fold()
// until no seat is to act, collectBets(), and dealStreet(), until isOver(); then settle().
class Hand {
public:
    struct Player {
        bool dealtIn = false;
        bool folded = false;
        bool allIn = false;
        bool hasActed = false;  // since the raising was last opened to the player
        Chips answered = 0;     // the highest bet when the player last acted
        Chips stack = 0;
        Chips bet = 0;      // in this round
        Chips paid = 0;     // in the rounds before, and bets that a fold paid out early
        Chips settled = 0;  // of that, in pots that were paid before the settlement
        Chips won = 0;
        Cards cards;

        bool isLive() const { return dealtIn && !folded; }
        Chips inPots() const { return paid - settled; }
        bool canAct() const { return isLive() && !allIn; }
        // The most that the player can put in, and so win from each other player; 0 once out of the hand.
        Chips reach() const { return isLive() ? inPots() + bet + (allIn ? 0 : stack) : 0; }
    };

    // Seats with a stack of 0 sit out; at least two must have chips, the button among them.
    Hand(const std::vector<Chips>& stacks, int button, Chips bigBlind, Deal deal);

    const Player& player(int seat) const { return players_.at(seat); }
    int smallBlindSeat() const { return smallBlindSeat_; }
    int bigBlindSeat() const { return bigBlindSeat_; }
    int seatToAct() const { return seatToAct_; }
    Chips bigBlind() const { return bigBlind_; }
    Chips highestBet() const { return highestBet_; }
    const Cards& board() const { return board_; }
    int livePlayers() const;
    Chips chipsInPlay() const;  // pots and bets

    // Amounts are the chips that the seat adds.
    Chips callAmount(int seat) const;
    Chips smallestRaise(int seat) const;
    Chips largestUsefulBet(int seat) const;  // nobody could match more
    bool mayRaise(int seat) const;

    // False, and nothing changes, when it is not that seat's turn or the amount is not allowed.
    bool bet(int seat, Chips amount);
    // Also out of turn, for a player who leaves. What he put in that nobody else put in or can still put in
    // goes back to him. The pots that no other live player can win any more are paid at once: to him as far
    // as he could have matched them, and the rest back to those who put it in. What another live player can
    // still match stays. The bet of another player still in the hand stands until the bets are gathered;
    // what the others are asked to call comes down with a bet that goes back. The last player in the hand
    // has won it and stays in, so that every pot has a winner.
    void fold(int seat);
    // For gifts between seats. The stack must stay above 0.
    void changeStack(int seat, Chips change) { players_.at(seat).stack += change; }

    // What one player bet that nobody else put in or can still put in goes back to him, as a bet that
    // nobody called does, and makes no pot.
    void collectBets();
    // Main pot first, without those paid before the settlement and without the bets of this round. A pot
    // can be won by the live players who put in as much or could still have done so, and one that no live
    // player can win goes back to those who put it in.
    std::vector<Pot> pots() const;
    // True after collectBets() when no betting is left.
    bool isOver() const;
    // Opens the next round and returns its new cards.
    Cards dealStreet();

    // Completes the board for a showdown, pays the pots into the stacks and returns them with their winners,
    // followed by those that were paid before.
    std::vector<Pot> settle();

private:
    struct Layer {
        Chips floor;  // what each payer had put in below it
        Pot pot;
    };

    std::set<Chips> caps(bool withBets) const;  // the tops of the pots
    std::vector<Layer> layers(bool withBets = false) const;
    void giveBackUnmatched(int folder = kNoSeat);
    void payUncontestedPots(int seat);
    int seatAfter(int seat) const;
    Chips mostBet() const;
    int playersWhoCanAct() const;
    bool owesAction(int seat) const;
    void passTurnFrom(int seat);
    void putIn(int seat, Chips amount);
    void pay(Pot& pot);

    std::vector<Player> players_;
    std::vector<Pot> paidEarly_;  // main pot first
    std::set<Chips> splits_;      // between the pots that were shown, which stay apart until the end
    Cards fullBoard_;
    Cards board_;
    int button_;
    int smallBlindSeat_ = kNoSeat;
    int bigBlindSeat_ = kNoSeat;
    int seatToAct_ = kNoSeat;
    Chips bigBlind_;
    Chips highestBet_;
    Chips lastRaise_;
};

}  // namespace practice
