#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Classes/Client/Card_Data.h"

// From the weakest up. The value is the most significant part of a score.
enum class CardPattern {
    HighCard,
    OnePair,
    TwoPairs,
    ThreeOfAkind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
    RoyalFlush,
    Unchecked = 11,
};

// Finds the best poker hand among two to seven distinct cards, and a score by which hands compare.
class CardSet {
public:
    using Sorted = std::span<const Card_Data>;  // highest point first

    // A card outside suit 0-3 and point 2-14 is ignored.
    void AddCard(int suit, int point, bool atFront = false);
    // Keeps the pattern and the score of the last check.
    void Clear();

    // Sets the pattern, the best hand and the score; fewer than two cards change nothing.
    void CheckPattern();
    void checkPatternWithoutLog();
    void CalculateScore();

    // On true each has set the pattern and the best hand.
    bool IsCardPatternRoyalFlush(Sorted cards);
    bool IsCardPatternStraightFlush(Sorted cards);
    bool IsCardPatternFourOfAKind(Sorted cards);
    bool IsCardPatternFullHouse(Sorted cards);
    bool IsCardPatternFlush(Sorted cards);
    bool IsCardPatternStraight(Sorted cards);
    bool IsCardPatternThreeOfAkind(Sorted cards);
    bool IsCardPatternTwoPairs(Sorted cards);
    bool IsCardPatternOnePair(Sorted cards);

    // The suit of five or more of the cards, or -1.
    static int GetOverFiveSuit(Sorted cards);

    // At most five cards, the most significant first.
    const std::vector<Card_Data>& GetMaxCardPattern() const { return best_; }
    CardPattern pattern() const { return pattern_; }
    std::uint32_t score() const { return score_; }

    void printff() const;

private:
    void sortCards();
    Sorted flushCards(Sorted cards);
    bool takeRun(CardPattern pattern, Sorted run);
    bool takeGroups(CardPattern pattern, Sorted cards, std::size_t firstSize, std::size_t secondSize = 0);
    Sorted findStraight(Sorted cards);

    std::vector<Card_Data> cards_;
    std::vector<Card_Data> best_;
    CardPattern pattern_ = CardPattern::Unchecked;
    std::uint32_t score_ = 0;

    // Working lists, kept so that a set that is used again allocates nothing.
    std::vector<Card_Data> sorted_;
    std::vector<Card_Data> suited_;
    std::vector<Card_Data> run_;
};
