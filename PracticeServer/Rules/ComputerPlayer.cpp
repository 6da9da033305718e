/*
 * Plays a seat by scoring its cards against the board, shifting the score by chance and comparing
 * it with thresholds for betting, raising and calling. chooseMove gives the wish, and legalAmount
 * turns it into chips that Hand::bet accepts. Both work on hand.seatToAct(), so a seat must be to
 * act.
 */
#include "PracticeServer/Rules/ComputerPlayer.h"

#include <algorithm>
#include <array>

namespace practice {
namespace {

// Strengths run from 0 (hopeless) to 100 (unbeatable).
constexpr int kRaisingStrength = 66;
constexpr int kReraisingStrength = 86;
constexpr int kBettingStrength = 52;
constexpr int kCheapCallStrength = 22;
constexpr int kMoodSwing = 9;
constexpr int kBluffPercent = 10;

// A pair of twos scores 44 + 8 = 52, aces 100. Suited ace-king scores 42 + 26 - 4 + 6 + 4 = 74,
// unsuited seven-two 21.
int startingStrength(const Cards& cards) {
    constexpr int kLowestPair = 44, kPerPairPoint = 4, kPerHighPoint = 3, kSuited = 6, kConnected = 4;
    const auto [low, high] = std::minmax(cards[0].point, cards[1].point);
    if (low == high) return kLowestPair + kPerPairPoint * high;
    return kPerHighPoint * high + 2 * low - kConnected + (cards[0].suit == cards[1].suit ? kSuited : 0) +
           (high - low <= 2 ? kConnected : 0);
}

bool hasFlushDraw(const Cards& cards, const Cards& board) {
    constexpr int kOneShort = 4;
    // Five of the suit are a made flush, not a draw, and on a full board no card is left to come.
    return board.size() < kBoardSize && std::ranges::any_of(cards, [&](const Card_Data& own) {
               return std::ranges::count(cards, own.suit, &Card_Data::suit) +
                          std::ranges::count(board, own.suit, &Card_Data::suit) ==
                      kOneShort;
           });
}

// Only what the own cards add to the board counts: everybody has the board.
int strength(const Cards& cards, const Cards& board) {
    static constexpr std::array kByPatternsGained{10, 44, 66, 76, 80, 86, 92, 98, 100, 100};
    constexpr int kFlushDraw = 50;
    if (board.empty()) return startingStrength(cards);
    // With K Q on a board of K 7 2 the pattern rises by one, from high card to a pair: 44 + 13 =
    // 57.
    const int gained =
        static_cast<int>(bestHand(cards, board).pattern()) - static_cast<int>(bestHand({}, board).pattern());
    const int made = kByPatternsGained.at(gained) + std::max(cards[0].point, cards[1].point);
    return hasFlushDraw(cards, board) ? std::max(made, kFlushDraw) : made;
}

// Grows with the call's share of the pot and of the own stack.
int strengthToCall(const Hand& hand, int seat) {
    constexpr Chips kPotWeight = 60, kStackWeight = 36;
    const Chips call = hand.callAmount(seat);
    if (call <= hand.bigBlind() && hand.board().empty()) return kCheapCallStrength + 2 * kMoodSwing;
    // The pot share counts the call itself: 100 into 300 with a stack of 1000 needs 22 + 15 + 3 =
    // 40.
    return kCheapCallStrength + kPotWeight * call / (hand.chipsInPlay() + call) +
           kStackWeight * call / hand.player(seat).stack;
}

Move raise(const Hand& hand, int seat, Dice& dice) {
    constexpr int kLeastPotPercent = 40, kMostPotPercent = 80;
    const Chips call = hand.callAmount(seat);
    const Chips amount =
        call + (hand.chipsInPlay() + call) * dice.between(kLeastPotPercent, kMostPotPercent) / 100;
    // Rounds down to half big blinds. The 1 keeps the divisor above zero when the big blind is 1.
    return {Move::Kind::Bet, amount - amount % std::max<Chips>(1, hand.bigBlind() / 2)};
}

Move moveByStrength(const Hand& hand, int seat, Dice& dice) {
    const int own = strength(hand.player(seat).cards, hand.board()) + dice.between(-kMoodSwing, kMoodSwing);
    if (hand.callAmount(seat) == 0) {
        const bool bets = own >= kBettingStrength || dice.chance(kBluffPercent);
        return bets ? raise(hand, seat, dice) : Move{Move::Kind::Call};
    }
    // Before the flop the big blind is itself the highest bet, so only more than that counts as a
    // raise.
    const bool wasRaised = hand.highestBet() > hand.bigBlind();
    if (own >= (wasRaised ? kReraisingStrength : kRaisingStrength)) return raise(hand, seat, dice);
    return {own >= strengthToCall(hand, seat) ? Move::Kind::Call : Move::Kind::Fold};
}

}  // namespace

Move chooseMove(const Hand& hand, Style style, Dice& dice) {
    switch (style) {
        case Style::AlwaysCalls: return {Move::Kind::Call};
        case Style::AlwaysFolds: return {Move::Kind::Fold};
        case Style::AlwaysAllIn: return {Move::Kind::AllIn};
        case Style::ByStrength: break;
    }
    return moveByStrength(hand, hand.seatToAct(), dice);
}

Chips legalAmount(const Hand& hand, const Move& move) {
    const int seat = hand.seatToAct();
    const Chips call = hand.callAmount(seat);
    // Without the right to raise, even an all-in shrinks to a call.
    if (!hand.mayRaise(seat)) return call;
    if (move.kind == Move::Kind::AllIn) return hand.largestUsefulBet(seat);
    if (move.kind != Move::Kind::Bet || move.amount <= call) return call;
    // The cap comes last, as it can lie below the smallest raise: with a raise of 200 and a cap of
    // 150 the result is 150, which Hand::bet takes.
    return std::min(std::max(move.amount, hand.smallestRaise(seat)), hand.largestUsefulBet(seat));
}

}  // namespace practice
