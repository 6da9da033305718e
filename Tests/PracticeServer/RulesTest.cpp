#include <gmock/gmock.h>

#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <span>

#include "PracticeServer/Rules/ComputerPlayer.h"

namespace practice {
namespace {

using Stacks = std::vector<Chips>;
constexpr Chips kBigBlind = 100;
constexpr Chips kFold = -1;

// The button is seat 0.
Hand deal(const Stacks& stacks, const StackedDeck& deck = {}) {
    Dice dice(1);
    return Hand(stacks, 0, kBigBlind, shuffleAndDeal(stacks.size(), dice, deck));
}

template <typename Act>
std::vector<Pot> playOut(Hand& hand, Act act) {
    for (;; hand.dealStreet()) {
        while (hand.seatToAct() != kNoSeat) act(hand.seatToAct());
        hand.collectBets();
        if (hand.isOver()) return hand.settle();
    }
}

Stacks stacksOf(const Hand& hand, std::size_t seats) {
    Stacks stacks;
    for (std::size_t seat = 0; seat < seats; ++seat) stacks.push_back(hand.player(seat).stack);
    return stacks;
}

TEST(Rules, HandWorkedPots) {
    struct Case {
        const char* name;
        Stacks stacks;
        StackedDeck deck;
        std::vector<Chips> actions;  // in turn; when they run out everybody calls
        Stacks pots;
        Stacks after;
    };
    const std::string board = "2c 7d 9h Js 3c";
    const Case cases[]{
        {"the shortest stack wins only the main pot",
         {300, 600, 1000},
         {{{0, "As Ah"}, {1, "Ks Kh"}, {2, "Qs Qh"}}, board},
         {300, 550},
         {900, 600},
         {900, 600, 400}},
        {"the biggest stack wins every pot",
         {300, 600, 1000},
         {{{0, "Qs Qh"}, {1, "Ks Kh"}, {2, "As Ah"}}, board},
         {300, 550},
         {900, 600},
         {0, 0, 1900}},
        {"an unmatched bet comes back and makes no pot",
         {1000, 400},
         {{{0, "Qs Qh"}, {1, "As Ah"}}, board},
         {950},
         {800},
         {600, 800}},
        {"a folded blind stays in the main pot",
         {200, 1000, 1000, 1000},
         {{{0, "As Ah"}, {2, "Ks Kh"}, {3, "Qs Qh"}}, board},
         {500, 200, kFold},
         {650, 600},
         {650, 950, 1100, 500}},
        {"the odd chip goes to the button's left",
         {1000, 1000, 1000},
         {{{0, "As Kh"}, {1, "4s 5h"}, {2, "Ad Kd"}}, board},
         {201},
         {603},
         {1100, 799, 1101}},
        {"the board plays for three, with two odd chips",
         {1000, 1000, 1000, 1000},
         {{}, "As Ks Qs Js Ts"},
         {100, 100, kFold},
         {350},
         {1016, 950, 1017, 1017}},
        {"a split main pot beside a side pot",
         {300, 800, 800},
         {{{0, "As Ah"}, {1, "Ac Ad"}, {2, "Qs Qh"}}, board},
         {300, 750},
         {900, 1000},
         {450, 1450, 0}},
        {"a kicker decides", {500, 500}, {{{0, "Jh Ad"}, {1, "Jc Kd"}}, board}, {}, {200}, {600, 400}},
        {"a big blind that is short",
         {1000, 1000, 30},
         {{{0, "Ks Kh"}, {1, "Qs Qh"}, {2, "As Ah"}}, board},
         {},
         {90, 140},
         {1040, 900, 90}},
        {"everybody folds to a raise", {1000, 1000, 1000}, {}, {400, kFold, kFold}, {250}, {1150, 950, 900}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Hand hand = deal(each.stacks, each.deck);
        std::size_t next = 0;
        Stacks pots;
        for (const Pot& pot : playOut(hand, [&](int seat) {
                 const Chips action =
                     next < each.actions.size() ? each.actions[next++] : hand.callAmount(seat);
                 if (action == kFold) return hand.fold(seat);
                 if (!hand.bet(seat, action)) throw std::logic_error("refused: " + std::to_string(action));
             })) {
            pots.push_back(pot.amount);
        }
        EXPECT_EQ(pots, each.pots);
        EXPECT_EQ(stacksOf(hand, each.stacks.size()), each.after);
    }
}

TEST(Rules, OrderOfPlay) {
    const auto order = [](const Stacks& stacks) {
        Hand hand = deal(stacks);
        std::string seats;
        playOut(hand, [&](int seat) {
            if (hand.board().size() <= 3) seats += std::to_string(seat);
            hand.bet(seat, hand.callAmount(seat));
        });
        return seats;
    };
    EXPECT_EQ(order({500, 500, 0, 500, 500}), "40131340");
    EXPECT_EQ(order({500, 0, 500}), "0220") << "heads-up the button is the small blind";
}

TEST(Rules, RefusesIllegalBetsAndChangesNothing) {
    Hand hand = deal({1000, 1000, 1000});
    EXPECT_FALSE(hand.bet(1, 50)) << "out of turn";
    for (const Chips amount : {-100, 0, 99, 101, 199, 1001}) EXPECT_FALSE(hand.bet(0, amount)) << amount;
    EXPECT_EQ(hand.chipsInPlay(), 150);
    EXPECT_TRUE(hand.bet(0, 300));
    EXPECT_FALSE(hand.bet(1, 449));
    EXPECT_TRUE(hand.bet(1, 450)) << "a raise as large as the last";
}

TEST(Rules, AShortAllInDoesNotReopenTheRaising) {
    Hand hand = deal({1000, 350, 1000});
    ASSERT_TRUE(hand.bet(0, 300));
    ASSERT_TRUE(hand.bet(1, 300));
    EXPECT_TRUE(hand.mayRaise(2)) << "has not acted yet";
    ASSERT_TRUE(hand.bet(2, 250));
    EXPECT_FALSE(hand.bet(0, 700));
    EXPECT_TRUE(hand.bet(0, 50));
    EXPECT_EQ(hand.seatToAct(), kNoSeat);
}

TEST(Rules, TheLastPlayerInAHandHasWonItAndCannotFoldItAway) {
    Hand hand = deal({1000, 1000, 1000});
    hand.fold(0);
    hand.fold(1);
    hand.fold(2);
    EXPECT_EQ(hand.livePlayers(), 1);
    hand.collectBets();
    ASSERT_TRUE(hand.isOver());
    const std::vector<Pot> pots = hand.settle();
    ASSERT_EQ(pots.size(), 1u);
    EXPECT_EQ(pots[0].seats, std::vector{2});
    EXPECT_EQ(stacksOf(hand, 3), (Stacks{1000, 950, 1050}));
}

TEST(Rules, ShortAllInsThatAddUpToAFullRaiseReopenTheRaising) {
    Hand hand = deal({1000, 1000, 1000, 1000, 260, 310});
    ASSERT_TRUE(hand.bet(3, 200));
    ASSERT_TRUE(hand.bet(4, 260));
    ASSERT_TRUE(hand.bet(5, 310));
    for (const int seat : {0, 1, 2}) ASSERT_TRUE(hand.bet(seat, hand.callAmount(seat))) << seat;
    ASSERT_EQ(hand.seatToAct(), 3);
    EXPECT_TRUE(hand.mayRaise(3)) << "110 more than the 200 it called, and the last raise was 100";
    EXPECT_EQ(hand.smallestRaise(3), 210);
    EXPECT_FALSE(hand.bet(3, 209));
    EXPECT_TRUE(hand.bet(3, 210));
}

// Blinds 50/100: seat 3 is all in for 120 and the button calls. The small blind's 190, twice his call, is
// allowed but rises by 70, less than the last full raise of 100, so once the big blind has called the button
// may only call or fold; a full raise after it opens the raising again.
TEST(Rules, ARaiseSmallerThanTheLastFullRaiseDoesNotReopenTheRaising) {
    struct Case {
        const char* name;
        Stacks movesAfterTheSmallBlind;  // chips added, in turn
        bool buttonMayRaise;
        Chips buttonSmallestRaise;
    };
    const Case cases[]{
        {"the big blind calls", {90}, false, 0},
        {"the big blind raises by 90, twice his call, and the two rises add up to a full raise",
         {180},
         true,
         260},
        {"the big blind raises by a full 100", {190}, true, 270},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Hand hand = deal({1000, 1000, 1000, 120});
        ASSERT_TRUE(hand.bet(3, 120));
        ASSERT_TRUE(hand.bet(0, 120));
        EXPECT_EQ(hand.smallestRaise(1), 140) << "twice the call, as the client offers";
        ASSERT_TRUE(hand.bet(1, 140));
        for (const Chips move : each.movesAfterTheSmallBlind) ASSERT_TRUE(hand.bet(hand.seatToAct(), move));
        ASSERT_EQ(hand.seatToAct(), 0);
        EXPECT_EQ(hand.mayRaise(0), each.buttonMayRaise);
        if (each.buttonMayRaise) {
            EXPECT_EQ(hand.smallestRaise(0), each.buttonSmallestRaise);
            EXPECT_FALSE(hand.bet(0, each.buttonSmallestRaise - 1));
        } else {
            EXPECT_FALSE(hand.bet(0, 880)) << "all in";
            EXPECT_FALSE(hand.bet(0, hand.smallestRaise(0)));
            EXPECT_TRUE(hand.bet(0, 70));
            EXPECT_EQ(hand.seatToAct(), kNoSeat);
        }
    }
}

// Blinds 50/100, the button (0) has 10,000, the small blind (1) 800, the big blind (2) 5,000, seat 3 900.
// Seat 3 calls and somebody raises to 2,000; then players leave out of turn and the small blind is given
// chips. A raise that still stands is the raiser's to the end of the round and nobody's to call once it has
// gone back; the small blind answers, and whoever is left answers in turn, and the round closes.
TEST(Rules, ALeaveOrAGiftNeverAsksARaiserToCallHisOwnChips) {
    struct Case {
        const char* name;
        int raiser;
        std::vector<int> leavers;  // in that order, after the raise
        std::vector<std::pair<int, Chips>> gifts;
        std::vector<std::pair<int, Chips>> calls;  // by seat, in turn, what each is asked to call
        Chips highestAfterTheCalls;
        Chips raiserGetsBack;  // when the bets are gathered
    };
    const Case cases[]{
        {"the raise stands and the small blind, given the chips, calls it all",
         0,
         {2, 3},
         {{0, -5000}, {1, 5000}},
         {{1, 1950}},
         2000,
         0},
        {"the raise stands and the small blind calls with all he has", 0, {2, 3}, {}, {{1, 750}}, 2000, 1200},
        {"the raiser leaves, and one who folded gives: what nobody could match went back and is not to call",
         0,
         {2, 0},
         {{2, -5000}, {1, 2500}, {3, 2500}},
         {{1, 850}, {3, 800}},
         900,
         0},
        {"the big blind raises and gives", 2, {0, 3}, {{2, -2000}, {1, 2000}}, {{1, 1900}}, 2000, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Hand hand = deal({10'000, 800, 5000, 900});
        for (int seat; (seat = hand.seatToAct()) != each.raiser;)
            ASSERT_TRUE(hand.bet(seat, hand.callAmount(seat)));
        ASSERT_TRUE(hand.bet(each.raiser, 2000 - hand.player(each.raiser).bet));
        for (const int seat : each.leavers) hand.fold(seat);
        for (const auto& [seat, change] : each.gifts) hand.changeStack(seat, change);
        for (const auto& [seat, call] : each.calls) {
            ASSERT_EQ(hand.seatToAct(), seat);
            EXPECT_EQ(hand.callAmount(seat), call);
            ASSERT_TRUE(hand.bet(seat, call));
        }
        EXPECT_EQ(hand.seatToAct(), kNoSeat) << "the raiser acts no more in this round";
        EXPECT_EQ(hand.highestBet(), each.highestAfterTheCalls);
        if (hand.player(each.raiser).isLive()) {
            EXPECT_EQ(hand.player(each.raiser).bet, hand.highestBet()) << "never short of his own bet";
            const Chips stack = hand.player(each.raiser).stack;
            hand.collectBets();
            EXPECT_EQ(hand.player(each.raiser).stack - stack, each.raiserGetsBack);
        }
    }
}

// A round of betting as the table has seen it, from its own history of blinds, bets, leaves and gifts, never
// from the hand's fields. What it expects follows the rules of no-limit: a raise adds at least the largest
// raise of the round so far (the big blind to begin with), or twice the call where that is less, as the
// client offers; a raise that adds less, or an all-in for less, is not a full raise and does not reopen the
// raising to those who have acted, unless such raises since a player acted add up to a full raise. Nobody is
// asked for, or can usefully add, more than the richest other player still in the hand can bring to the
// round. What a player who is out of the hand put in above what anyone still in can put in does not stand,
// and what the others are asked to call comes down with the bet that set it.
class BettingRecord {
public:
    struct Expected {
        Chips call;
        bool mayRaise;
        Chips smallestRaise;
        Chips mostUseful;
    };

    BettingRecord(const Stacks& stacks, int smallBlind, int bigBlind) : seats_(stacks.size()) {
        for (std::size_t seat = 0; seat < stacks.size(); ++seat) seats_[seat].stack = stacks[seat];
        add(smallBlind, std::min(kBigBlind / 2, stacks[smallBlind]));
        add(bigBlind, std::min(kBigBlind, stacks[bigBlind]));
        highest_ = kBigBlind;
    }

    Expected expected(int seat) const {
        const Seat& own = seats_[seat];
        Chips richest = 0;
        for (int other = 0; other < std::ssize(seats_); ++other) {
            if (other != seat && seats_[other].live) richest = std::max(richest, seats_[other].canBring());
        }
        const Chips mostUseful = std::clamp<Chips>(richest - own.bet, 0, own.stack);
        const Chips call = std::min(highest_ - own.bet, mostUseful);
        const Chips least = call == 0 ? kBigBlind : call + std::min(call, largestRaise_);
        return {call, isOpenTo(own) && mostUseful > call, least, mostUseful};
    }

    void bet(int seat, Chips amount) {
        if (const Chips rise = seats_[seat].bet + amount - highest_; rise > 0) {
            raises_.push_back({rise, rise >= largestRaise_});
            largestRaise_ = std::max(largestRaise_, rise);
            highest_ += rise;
        }
        add(seat, amount);
        seats_[seat].raisesSeen = raises_.size();
    }

    void leave(int seat) {
        if (!seats_[seat].live || std::ranges::count_if(seats_, &Seat::live) == 1) return;
        const Chips mostBet = std::ranges::max(seats_, {}, &Seat::bet).bet;
        seats_[seat].live = false;
        Chips reach = 0;
        for (const Seat& each : seats_) {
            if (each.live) reach = std::max(reach, each.total + each.behind());
        }
        for (Seat& each : seats_) {
            if (each.live || each.total <= reach) continue;
            each.bet -= std::min(each.bet, each.total - reach);
            each.total = reach;
        }
        if (mostBet == highest_) highest_ = std::ranges::max(seats_, {}, &Seat::bet).bet;
    }

    void give(int from, int to, Chips amount) {
        seats_[from].stack -= amount;
        seats_[to].stack += amount;
    }

    // What one player put in that nobody else has put in or can still put in goes back to him.
    void gather() {
        const auto top = std::ranges::max_element(seats_, {}, &Seat::total);
        Chips matched = 0;
        for (const Seat& other : seats_) {
            if (&other != &*top) matched = std::max(matched, other.total + other.behind());
        }
        if (top->total > matched) {
            top->stack += top->total - matched;
            top->total = matched;
        }
        for (Seat& each : seats_) {
            each.bet = 0;
            each.raisesSeen.reset();
        }
        raises_.clear();
        highest_ = 0;
        largestRaise_ = kBigBlind;
    }

    Chips stack(int seat) const { return seats_[seat].stack; }
    Chips highest() const { return highest_; }
    bool canAct(int seat) const { return seats_[seat].live && !seats_[seat].allIn; }
    bool isLive(int seat) const { return seats_[seat].live; }

private:
    struct Seat {
        Chips stack = 0;
        Chips bet = 0;    // in this round
        Chips total = 0;  // in the hand, what went back not counted
        bool live = true;
        bool allIn = false;
        std::optional<std::size_t> raisesSeen;  // when the player last acted in this round

        Chips behind() const { return live && !allIn ? stack : 0; }  // what the player can still put in
        Chips canBring() const { return bet + behind(); }            // to this round's bets
    };
    struct Raise {
        Chips rise;
        bool isFull;
    };

    bool isOpenTo(const Seat& own) const {
        if (!own.raisesSeen) return true;
        const auto since = std::span(raises_).subspan(*own.raisesSeen);
        Chips risen = 0;
        for (const Raise& raise : since) risen += raise.rise;
        return std::ranges::any_of(since, &Raise::isFull) || risen >= largestRaise_;
    }

    void add(int seat, Chips amount) {
        Seat& own = seats_[seat];
        own.stack -= amount;
        own.bet += amount;
        own.total += amount;
        own.allIn = own.stack == 0;
    }

    std::vector<Seat> seats_;
    std::vector<Raise> raises_;
    Chips highest_ = 0;
    Chips largestRaise_ = kBigBlind;
};

// Short stacks, so that all-ins short of a full raise are common, and a few tables ten times as short or as
// deep; leaves in turn, out of turn and while the bets are gathered; and gifts, which change what each player
// can bring. Every decision is weighed against the record, and what the hand accepts is tried on a copy of
// it.
TEST(Rules, TwentyThousandHandsOfShortStacksReopenTheRaisingOnlyOnAFullRaise) {
    std::map<std::string, int> wrong;
    int decisions = 0;
    for (int seed = 0; seed < 20'000; ++seed) {
        Dice dice(seed);
        Stacks stacks(dice.between(2, 9));
        // In tenths: now and then a table ten times as short or as deep.
        const Chips tenths = dice.chance(10) ? 1 : dice.chance(11) ? 100 : 10;
        for (Chips& stack : stacks) {
            stack = (dice.between(1, 6) * kBigBlind / 2 + dice.between(0, 40)) * tenths / 10;
        }
        const int seats = stacks.size();
        Hand hand(stacks, seed % seats, kBigBlind, shuffleAndDeal(seats, dice));
        BettingRecord record(stacks, hand.smallBlindSeat(), hand.bigBlindSeat());
        const auto leave = [&](int seat) {
            hand.fold(seat);
            record.leave(seat);
        };
        const auto accepts = [&](int seat, Chips amount) { return Hand(hand).bet(seat, amount); };
        const auto check = [&](bool holds, const char* what) {
            if (!holds && wrong[what]++ == 0) ADD_FAILURE() << what << " first at seed " << seed;
        };
        for (int turns = 0;; hand.dealStreet()) {
            for (int seat; (seat = hand.seatToAct()) != kNoSeat;) {
                if (++turns > 500) throw std::logic_error("the hand does not end");
                if (const int giver = dice.between(0, seats - 1);
                    dice.chance(10) && record.canAct(giver) && record.stack(giver) > 1) {
                    const int taker = dice.between(0, seats - 1);
                    const Chips amount = dice.between(1, record.stack(giver) - 1);
                    hand.changeStack(giver, -amount);
                    hand.changeStack(taker, amount);
                    record.give(giver, taker, amount);
                }
                if (dice.chance(8)) {
                    leave(dice.between(0, seats - 1));
                    continue;
                }
                const BettingRecord::Expected expected = record.expected(seat);
                ++decisions;
                check(hand.highestBet() == record.highest(), "the highest bet");
                check(hand.callAmount(seat) == expected.call, "the call");
                check(hand.mayRaise(seat) == expected.mayRaise, "whether a raise is open");
                check(accepts(seat, expected.call), "a call accepted");
                if (expected.mayRaise) {
                    check(hand.smallestRaise(seat) == expected.smallestRaise, "the smallest raise");
                    check(accepts(seat, std::min(expected.smallestRaise, expected.mostUseful)),
                          "the smallest raise accepted");
                    check(accepts(seat, expected.mostUseful), "the most useful raise accepted");
                    if (const Chips short_ = expected.smallestRaise - 1;
                        short_ > expected.call && short_ < expected.mostUseful) {
                        check(!accepts(seat, short_), "a raise short of the smallest refused");
                    }
                } else if (expected.call < record.stack(seat)) {
                    check(!accepts(seat, expected.call + 1), "a raise refused while the raising is closed");
                }
                if (dice.chance(10)) {
                    leave(seat);
                    continue;
                }
                const Chips choices[]{expected.call, std::min(expected.smallestRaise, expected.mostUseful),
                                      expected.mostUseful, record.stack(seat)};
                Chips amount = expected.mayRaise ? choices[dice.between(0, 3)] : expected.call;
                if (!hand.bet(seat, amount) && !hand.bet(seat, amount = hand.callAmount(seat))) {
                    throw std::logic_error("a call was refused");
                }
                record.bet(seat, amount);
            }
            hand.collectBets();
            record.gather();
            if (dice.chance(5)) leave(dice.between(0, seats - 1));
            if (hand.isOver()) break;
        }
    }
    EXPECT_THAT(wrong, testing::IsEmpty()) << "of " << decisions << " decisions";
}

// Nine players are all in with 200, 300, ... 1,000, the biggest stack first: the 100 that nobody can match
// goes back to its owner, when the bets are gathered or when he leaves before the blinds have called, and
// makes no pot.
TEST(Rules, NineSeatsMakeAMainPotAndSevenSidePots) {
    constexpr int kBiggest = 3;  // the first to act
    constexpr int kLastBeforeTheBlinds = 8;
    for (const bool biggestLeaves : {false, true}) {
        SCOPED_TRACE(biggestLeaves ? "the biggest stack leaves" : "everybody stays");
        Hand hand = deal({200, 300, 400, 1000, 500, 600, 700, 800, 900});
        for (int seat; (seat = hand.seatToAct()) != kNoSeat;) {
            ASSERT_TRUE(hand.bet(seat, hand.player(seat).stack)) << seat;
            if (seat == kLastBeforeTheBlinds && biggestLeaves) hand.fold(kBiggest);
        }
        hand.collectBets();
        EXPECT_EQ(hand.player(kBiggest).stack, 100);
        EXPECT_EQ(hand.pots().size(), 8u);
        EXPECT_EQ(hand.chipsInPlay(), 5300);
        ASSERT_TRUE(hand.isOver());
        const std::vector<Pot> pots = hand.settle();
        EXPECT_EQ(pots.size(), 8u);
        EXPECT_EQ(std::transform_reduce(pots.begin(), pots.end(), Chips{0}, std::plus{},
                                        [](const Pot& pot) { return pot.amount; }),
                  5300);
    }
}

// Ann (0) is all in for 2,000 before the flop, where Bob (1) and Cat (2) build a side pot, and on the flop
// Bob bets 1,000 and Cat folds; or Bob is all in for 6,000 against Cat's 3,000. One of the two who are left
// leaves while the bets are gathered, unless the moves say when.
TEST(Rules, LeavingForfeitsOnlyWhatIsStillContested) {
    constexpr Chips kLeave = -2;  // out of turn
    struct Case {
        const char* name;
        Stacks stacks;
        StackedDeck deck;
        std::vector<Stacks> rounds;  // the moves in turn
        int leaver;
        std::vector<Pot> pots;
        Stacks after;
    };
    const std::vector<Stacks> sidePotAndAFold{{2000, 3950, 3900}, {1000, kFold}};
    const std::vector<Stacks> allInAgainstLess{{kFold, 5950, 2900}};
    const std::string board = "2c 7d 9h Js 3c";
    const Case cases[]{
        {"the side pot that the other payer folded",
         {2000, 6000, 5000},
         {},
         sidePotAndAFold,
         1,
         {{6000, {0}}, {4000, {1}}},
         {6000, 6000, 1000}},
        {"the all-in player's share of the main pot",
         {2000, 6000, 5000},
         {},
         sidePotAndAFold,
         0,
         {{6000, {1}}, {4000, {1}}},
         {0, 12000, 1000}},
        {"the bet that nobody could call",
         {2000, 6000, 3000},
         {},
         allInAgainstLess,
         1,
         {{6000, {2}}},
         {2000, 3000, 6000}},
        {"the call of the shorter stack",
         {2000, 6000, 3000},
         {},
         allInAgainstLess,
         2,
         {{6000, {1}}},
         {2000, 9000, 0}},
        {"a bet above an all-in player that the one left could match",
         {6000, 1000, 5000},
         {{{0, "Qs Qh"}, {1, "As Ah"}, {2, "Ks Kh"}}, board},
         {{6000, 950, kLeave, 900}},
         0,
         {{3000, {1}}, {4000, {2}}},
         {1000, 3000, 8000}},
        {"a bet on the flop above an all-in player",
         {2000, 6000, 5000},
         {{{0, "As Ah"}, {1, "Ks Kh"}, {2, "Qs Qh"}}, board},
         {{2000, 1950, 1900}, {1000, kLeave}},
         1,
         {{6000, {0}}, {1000, {2}}},
         {6000, 3000, 4000}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Hand hand = deal(each.stacks, each.deck);
        for (const Stacks& round : each.rounds) {
            if (&round != &each.rounds.front()) hand.dealStreet();
            for (const Chips move : round) {
                const int seat = hand.seatToAct();
                if (move == kLeave) {
                    hand.fold(each.leaver);
                } else if (move == kFold) {
                    hand.fold(seat);
                } else {
                    ASSERT_TRUE(hand.bet(seat, move)) << move;
                }
            }
            ASSERT_EQ(hand.seatToAct(), kNoSeat);
            hand.collectBets();
        }
        hand.fold(each.leaver);
        ASSERT_TRUE(hand.isOver());
        const std::vector<Pot> pots = hand.settle();
        ASSERT_EQ(pots.size(), each.pots.size());
        for (std::size_t pot = 0; pot < pots.size(); ++pot) {
            EXPECT_EQ(pots[pot].amount, each.pots[pot].amount) << pot;
            EXPECT_EQ(pots[pot].seats, each.pots[pot].seats) << pot;
        }
        EXPECT_EQ(stacksOf(hand, 3), each.after);
    }
}

struct SeededHand {
    Stacks before;
    Hand hand;
    std::vector<int> leavers;  // and those who folded, in that order
    std::vector<Pot> pots;
};

// Now and then a player leaves, in turn, out of turn or while the bets are gathered, even one who is all in,
// or bets all he has, as a client may, though nobody can match it all.
SeededHand playSeededHand(int seed, bool nineShortStacks = false) {
    Dice dice(seed);
    Stacks before(nineShortStacks ? 9 : dice.between(2, 9));
    for (Chips& stack : before) stack = dice.between(1, nineShortStacks || dice.chance(30) ? 300 : 20'000);
    const int seats = before.size();
    SeededHand played{before, Hand(before, seed % seats, kBigBlind, shuffleAndDeal(seats, dice)), {}, {}};
    Hand& hand = played.hand;
    const auto fold = [&](int seat) {
        if (hand.player(seat).isLive() && hand.livePlayers() > 1) played.leavers.push_back(seat);
        hand.fold(seat);
    };
    for (int turns = 0;; hand.dealStreet()) {
        for (int seat; (seat = hand.seatToAct()) != kNoSeat;) {
            if (++turns > 500) throw std::logic_error("the hand does not end");
            if (dice.chance(2)) {
                fold(dice.between(0, seats - 1));
                continue;
            }
            if (dice.chance(nineShortStacks ? 50 : 5) && hand.mayRaise(seat)) {
                if (!hand.bet(seat, hand.player(seat).stack))
                    throw std::logic_error("a bet of all was refused");
                continue;
            }
            const Move move = chooseMove(hand, dice.chance(3) ? Style::AlwaysAllIn : Style::ByStrength, dice);
            if (move.kind == Move::Kind::Fold) {
                fold(seat);
            } else if (!hand.bet(seat, legalAmount(hand, move))) {
                throw std::logic_error("a computer's bet was refused");
            }
        }
        hand.collectBets();
        if (dice.chance(5)) fold(dice.between(0, seats - 1));
        if (hand.isOver()) break;
    }
    played.pots = hand.settle();
    return played;
}

// Each chip is won at the height at which it was put in: by the best hand among the live players who
// brought as much, and when there is none, by the last player to fold of those who did. Shares are exact.
std::vector<double> referenceStacks(const SeededHand& played) {
    const Hand& hand = played.hand;
    const int seats = played.before.size();
    std::vector<double> stacks(seats);
    std::set<Chips> heights;
    for (int seat = 0; seat < seats; ++seat) {
        stacks[seat] = played.before[seat] - hand.player(seat).paid;
        heights.insert({hand.player(seat).paid, played.before[seat]});
    }
    const auto score = [&](int seat) { return bestHand(hand.player(seat).cards, hand.board()).score(); };
    Chips low = 0;
    for (const Chips high : heights) {
        Chips amount = 0;
        for (int seat = 0; seat < seats; ++seat)
            amount += std::clamp(hand.player(seat).paid, low, high) - low;
        if (amount == 0) continue;
        std::vector<int> winners;
        for (int seat = 0; seat < seats; ++seat) {
            if (!hand.player(seat).isLive() || played.before[seat] < high) continue;
            if (!winners.empty() && score(seat) > score(winners.front())) winners.clear();
            if (winners.empty() || score(seat) == score(winners.front())) winners.push_back(seat);
        }
        if (winners.empty()) {
            const auto last = std::ranges::find_if(played.leavers.rbegin(), played.leavers.rend(),
                                                   [&](int seat) { return played.before[seat] >= high; });
            if (last == played.leavers.rend()) throw std::logic_error("chips that nobody could have put in");
            winners.push_back(*last);
        }
        for (const int seat : winners) stacks[seat] += static_cast<double>(amount) / std::ssize(winners);
        low = high;
    }
    return stacks;
}

// A table shows a main pot and at most seven side pots, those paid early included.
constexpr std::size_t kMostPots = 8;

void expectPaidToWhoCouldMatchIt(const SeededHand& played) {
    ASSERT_LE(played.pots.size(), kMostPots);
    const Stacks after = stacksOf(played.hand, played.before.size());
    ASSERT_EQ(std::reduce(after.begin(), after.end()),
              std::reduce(played.before.begin(), played.before.end()));
    const std::vector<double> expected = referenceStacks(played);
    for (std::size_t seat = 0; seat < after.size(); ++seat) {
        // Nobody wins from another player more than he brought himself.
        Chips winnable = 0;
        for (std::size_t other = 0; other < after.size(); ++other) {
            if (other != seat) winnable += std::min(played.hand.player(other).paid, played.before[seat]);
        }
        ASSERT_LE(after[seat] - played.before[seat], winnable) << seat;
        // Odd chips: one a pot at most.
        ASSERT_NEAR(after[seat], expected[seat], std::ssize(played.pots)) << seat;
    }
}

TEST(Rules, TenThousandHandsWithLeavesEndAndPayEveryChipToWhoCouldMatchIt) {
    for (int seed = 0; seed < 10'000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_NO_FATAL_FAILURE(expectPaidToWhoCouldMatchIt(playSeededHand(seed)));
    }
}

TEST(Rules, TenThousandHandsOfNineShortStacksMakeAtMostEightPots) {
    for (int seed = 0; seed < 10'000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_NO_FATAL_FAILURE(expectPaidToWhoCouldMatchIt(playSeededHand(seed, true)));
    }
}

TEST(Rules, ComputersPlayByTheStrengthOfTheirCards) {
    const auto move = [](const char* cards) {
        Dice dice(1);
        return chooseMove(deal({5000, 5000, 5000}, {{{0, cards}}}), Style::ByStrength, dice).kind;
    };
    EXPECT_EQ(move("As Ah"), Move::Kind::Bet);
    EXPECT_EQ(move("Ts 9h"), Move::Kind::Call);
    EXPECT_EQ(move("7s 2h"), Move::Kind::Fold);
}

}  // namespace
}  // namespace practice
