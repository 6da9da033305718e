/*
 * Ranks a hand in three steps: the cards are copied into a list sorted from the highest point
 * down, the patterns are tried from the strongest to the weakest, and the first that fits is
 * packed with its cards into one number. Each test stores its pattern and best cards itself when
 * it succeeds. The spans passed between the helpers mostly view the working lists, so a span from
 * flushCards or findStraight holds only until that list is filled again.
 */
#include "Classes/TableComponents/CardSet.h"

#include <algorithm>
#include <array>

#include "Platform/Base/Log.h"

namespace {

constexpr std::size_t kHandSize = 5;
constexpr std::size_t kHoleCards = 2;
constexpr int kNoSuit = -1;
// No card has this point, so a search that is given it skips nothing.
constexpr int kNoPoint = -1;
constexpr int kLowAce = 1;
constexpr int kTwo = 2;
constexpr int kFive = 5;
constexpr int kAce = 14;
// Points go up to 14, which fits into four bits.
constexpr int kBitsPerCard = 4;

constexpr std::array kSuitNames{"Card_Spade", "Card_Heart", "Card_Diamond", "Card_Club"};
constexpr std::array kPatternNames{
    "CardPatternHighCard",      "CardPatternOnePair",   "CardPatternTwoPairs",  "CardPatternThreeOfAkind",
    "CardPatternStraight",      "CardPatternFlush",     "CardPatternFullHouse", "CardPatternFourOfAKind",
    "CardPatternStraightFlush", "CardPatternRoyalFlush"};

// The highest `size` cards of one point other than `skippedPoint`; empty when there are none.
CardSet::Sorted findGroup(CardSet::Sorted cards, std::size_t size, int skippedPoint) {
    // Equal points are neighbours in a sorted list, so comparing the two ends of a window is
    // enough. In 9 9 7 7 7, a group of three is found at index 2.
    for (std::size_t i = 0; i + size <= cards.size(); ++i) {
        const int point = cards[i].point;
        if (point != skippedPoint && point == cards[i + size - 1].point) return cards.subspan(i, size);
    }
    return {};
}

CardSet::Sorted topFive(CardSet::Sorted cards) {
    return cards.first(std::min(cards.size(), kHandSize));
}

}  // namespace

void CardSet::AddCard(int suit, int point, bool atFront) {
    if (suit < 0 || suit >= std::ssize(kSuitNames) || point < kTwo || point > kAce) return;
    cards_.insert(atFront ? cards_.begin() : cards_.end(), Card_Data{suit, point});
}

void CardSet::Clear() {
    best_.clear();
    cards_.clear();
}

void CardSet::CheckPattern() {
    checkPatternWithoutLog();
    if (cards_.size() <= kHoleCards) return;
    platform::log("\n==============================\n");
    for (int i = 0; const Card_Data& card : sorted_) {
        platform::log("i = %d, suit: %s, point: %d\n", i++, kSuitNames[card.suit], card.point);
    }
    platform::log("\n==============================\n");
}

void CardSet::checkPatternWithoutLog() {
    if (cards_.size() < kHoleCards) return;
    sortCards();
    const Sorted cards = sorted_;
    // The order matters, as || stops at the first success and weaker tests accept stronger hands
    // too: a full house also passes as three of a kind and as a pair.
    const bool made = IsCardPatternRoyalFlush(cards) || IsCardPatternStraightFlush(cards) ||
                      IsCardPatternFourOfAKind(cards) || IsCardPatternFullHouse(cards) ||
                      IsCardPatternFlush(cards) || IsCardPatternStraight(cards) ||
                      IsCardPatternThreeOfAkind(cards) || IsCardPatternTwoPairs(cards) ||
                      IsCardPatternOnePair(cards);
    if (!made) takeRun(CardPattern::HighCard, topFive(cards));
    CalculateScore();
}

void CardSet::CalculateScore() {
    // An ace behind the first place of a straight can only be the one that ends 5 4 3 2 A. It
    // counts as 1 there, so that this straight ranks below 6 5 4 3 2.
    const bool isStraight = pattern_ == CardPattern::Straight || pattern_ == CardPattern::StraightFlush;
    // The pattern ends up above five four-bit points, 24 bits in all. A pair of aces with king,
    // queen and nine gives 0x1EEDC9; with just the two aces, the empty places count as 0 and give
    // 0x1EE000.
    score_ = static_cast<std::uint32_t>(pattern_);
    for (std::size_t i = 0; i < kHandSize; ++i) {
        const int point = i < best_.size() ? best_[i].point : 0;
        const bool isLowAce = isStraight && i > 0 && point == kAce;
        score_ = (score_ << kBitsPerCard) + (isLowAce ? kLowAce : point);
    }
}

bool CardSet::IsCardPatternRoyalFlush(Sorted cards) {
    const Sorted run = findStraight(flushCards(cards));
    // findStraight puts the highest card first, so 5 4 3 2 A has a five in front and is no royal
    // flush.
    return !run.empty() && run.front().point == kAce && takeRun(CardPattern::RoyalFlush, run);
}

bool CardSet::IsCardPatternStraightFlush(Sorted cards) {
    // Taken alone, this accepts a royal flush as well; the check relies on having tried that one
    // before.
    return takeRun(CardPattern::StraightFlush, findStraight(flushCards(cards)));
}

bool CardSet::IsCardPatternFourOfAKind(Sorted cards) {
    return takeGroups(CardPattern::FourOfAKind, cards, 4);
}

bool CardSet::IsCardPatternFullHouse(Sorted cards) {
    return takeGroups(CardPattern::FullHouse, cards, 3, 2);
}

bool CardSet::IsCardPatternFlush(Sorted cards) {
    // With six or seven cards of the suit, the five highest make the hand.
    return takeRun(CardPattern::Flush, topFive(flushCards(cards)));
}

bool CardSet::IsCardPatternStraight(Sorted cards) {
    return takeRun(CardPattern::Straight, findStraight(cards));
}

bool CardSet::IsCardPatternThreeOfAkind(Sorted cards) {
    return takeGroups(CardPattern::ThreeOfAkind, cards, 3);
}

bool CardSet::IsCardPatternTwoPairs(Sorted cards) {
    return takeGroups(CardPattern::TwoPairs, cards, 2, 2);
}

bool CardSet::IsCardPatternOnePair(Sorted cards) {
    return takeGroups(CardPattern::OnePair, cards, 2);
}

int CardSet::GetOverFiveSuit(Sorted cards) {
    for (int suit = 0; suit < std::ssize(kSuitNames); ++suit) {
        // Among seven cards at most one suit can reach five, so the first one found is the only
        // one.
        if (std::size_t(std::ranges::count(cards, suit, &Card_Data::suit)) >= kHandSize) return suit;
    }
    return kNoSuit;
}

void CardSet::printff() const {
    // Unchecked has the value 11, which lies outside the table of names.
    if (pattern_ == CardPattern::Unchecked) return;
    platform::print("%s:", kPatternNames[static_cast<std::size_t>(pattern_)]);
    for (const Card_Data& card : best_) platform::print("%s %d ", kSuitNames[card.suit], card.point);
    platform::print("\n");
}

// Cards of equal point stay in the order of the set.
void CardSet::sortCards() {
    sorted_.clear();
    for (const Card_Data& card : cards_) {
        // The list runs downwards, hence std::greater; upper_bound then places a card behind those
        // of equal point.
        sorted_.insert(std::ranges::upper_bound(sorted_, card.point, std::greater{}, &Card_Data::point),
                       card);
    }
}

CardSet::Sorted CardSet::flushCards(Sorted cards) {
    const int suit = GetOverFiveSuit(cards);
    // When no suit has five cards, the suit is -1, no card matches and the empty list makes the
    // callers' tests fail.
    suited_.clear();
    std::ranges::copy_if(cards, std::back_inserter(suited_),
                         [suit](const Card_Data& card) { return card.suit == suit; });
    return suited_;
}

CardSet::Sorted CardSet::findStraight(Sorted cards) {
    run_.clear();
    for (const Card_Data& card : cards) {
        // A repeated point neither extends nor breaks a run, so 9 8 8 7 6 5 still gives 9 8 7 6 5.
        // A gap starts a new run, and as the points fall, the first run to reach five cards is the
        // highest.
        if (!run_.empty() && card.point == run_.back().point) continue;
        if (!run_.empty() && card.point != run_.back().point - 1) run_.clear();
        run_.push_back(card);
        if (run_.size() == kHandSize) return run_;
    }
    // What is left may be 5 4 3 2, which an ace completes from below; being the highest point, it
    // can only be at the front. The size is tested first, so that neither list is indexed while
    // empty.
    const bool aceEndsIt = run_.size() == kHandSize - 1 && run_[0].point == kFive && cards[0].point == kAce;
    if (!aceEndsIt) return {};
    run_.push_back(cards[0]);
    return run_;
}

bool CardSet::takeRun(CardPattern pattern, Sorted run) {
    if (run.empty()) return false;
    pattern_ = pattern;
    best_.assign(run.begin(), run.end());
    return true;
}

// One or two groups of equal points, then the highest other cards.
bool CardSet::takeGroups(CardPattern pattern, Sorted cards, std::size_t firstSize, std::size_t secondSize) {
    const Sorted first = findGroup(cards, firstSize, kNoPoint);
    if (first.empty()) return false;
    // The second group may come out of a larger one: K K K 7 7 7 2 makes a full house of three
    // kings and two sevens.
    const Sorted second = secondSize > 0 ? findGroup(cards, secondSize, first[0].point) : Sorted{};
    // Without a second group both sizes are 0, and this passes.
    if (second.size() != secondSize) return false;

    takeRun(pattern, first);
    best_.insert(best_.end(), second.begin(), second.end());
    // The free places go to the highest cards of other points: Q Q 8 8 5 5 as two pairs takes one
    // five as its last card.
    for (const Card_Data& card : cards) {
        const bool isGrouped =
            card.point == first[0].point || (!second.empty() && card.point == second[0].point);
        if (!isGrouped && best_.size() < kHandSize) best_.push_back(card);
    }
    return true;
}
