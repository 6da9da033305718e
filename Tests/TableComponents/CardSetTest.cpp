/*
 * Checks how CardSet ranks hands: on chosen hands of two to seven cards, on cards that cannot
 * exist, in its printed line and over all five-card hands. The chosen hands are written as text,
 * which cards() turns into card data and checked() feeds into a ranked set. The last test skips
 * both helpers and builds its hands from numbers.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "Classes/TableComponents/CardSet.h"
#include "Platform/Base/Log.h"

namespace {

using enum CardPattern;

// "As Td": the point, then spades, hearts, clubs or diamonds.
std::vector<Card_Data> cards(const std::string& text) {
    std::vector<Card_Data> list;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // The place in each string is the value: the two dots shift the points so that '2' gives 2
        // and 'A' gives 14. "Td" becomes suit 3, point 10.
        list.push_back(
            {int(std::string("shcd").find(word[1])), int(std::string("..23456789TJQKA").find(word[0]))});
    }
    return list;
}

CardSet checked(const std::string& text, bool atFront = false) {
    CardSet set;
    for (const Card_Data& card : cards(text)) set.AddCard(card.suit, card.point, atFront);
    set.CheckPattern();
    return set;
}

TEST(CardSet, FindsThePatternTheBestCardsAndTheScore) {
    // A score is six hex digits: the pattern, then the points of the best cards, with zeros for
    // cards that the hand lacks. Kh Ks Ad 9c 4s gives 0x1DDE94. An ace that ends a low straight
    // counts as 1, hence 0x454321, and stands last among the best cards.
    const std::tuple<const char*, CardPattern, const char*, std::uint32_t> cases[]{
        {"Ts Th", OnePair, "Ts Th", 0x1AA000},
        {"7s Ah", HighCard, "Ah 7s", 0x0E7000},
        {"2s 4h 6c 8d Ts Qh Ac", HighCard, "Ac Qh Ts 8d 6c", 0x0ECA86},
        {"Kh 4s Ks 9c Ad 3h 2c", OnePair, "Kh Ks Ad 9c 4s", 0x1DDE94},
        {"As Ah Ks Kh Qs Qh 2c", TwoPairs, "As Ah Ks Kh Qs", 0x2EEDDC},
        {"5s 5h 5c Kd 9s 3h 2c", ThreeOfAkind, "5s 5h 5c Kd 9s", 0x3555D9},
        {"As Kh Qc 5d 4s 3h 2c", Straight, "5d 4s 3h 2c As", 0x454321},
        {"As 6h 5d 5c 4s 3h 2c", Straight, "6h 5d 4s 3h 2c", 0x465432},
        {"Ks Ah 2c 3d 4s", HighCard, "Ah Ks 4s 3d 2c", 0x0ED432},
        {"2h 4h 7h 9h Jh Kh As", Flush, "Kh Jh 9h 7h 4h", 0x5DB974},
        {"9h 8h 7h 6h 5s 2h", Flush, "9h 8h 7h 6h 2h", 0x598762},
        {"9s Ks 9h Kh 9c Kc 2d", FullHouse, "Ks Kh Kc 9s 9h", 0x6DDD99},
        {"8s 8h 8c 8d", FourOfAKind, "8s 8h 8c 8d", 0x788880},
        {"3s 3h 3c 3d Qs Qh Qc", FourOfAKind, "3s 3h 3c 3d Qs", 0x73333C},
        {"Ac Kc 5c 4c 3c 2c 6d", StraightFlush, "5c 4c 3c 2c Ac", 0x854321},
        {"9d Td Jd Qd Kd As", StraightFlush, "Kd Qd Jd Td 9d", 0x8DCBA9},
        {"9s Ts Js Qs Ks As Ah", RoyalFlush, "As Ks Qs Js Ts", 0x9EDCBA},
    };
    for (const auto& [text, pattern, best, score] : cases) {
        SCOPED_TRACE(text);
        const CardSet set = checked(text);
        EXPECT_EQ(set.pattern(), pattern);
        EXPECT_EQ(set.GetMaxCardPattern(), cards(best));
        EXPECT_EQ(set.score(), score);
        // Cards of equal point come out in the order of adding, so for the other order only the
        // score is compared.
        EXPECT_EQ(checked(text, true).score(), score);
    }
}

TEST(CardSet, IgnoresImpossibleCardsAndLeavesOneCardUnchecked) {
    CardSet set;
    // Only the first is a card. Point 1 is refused too, although an ace may count as 1 within a
    // straight.
    for (const Card_Data& card : {Card_Data{0, 9}, {-1, -1}, {4, 9}, {1, 15}, {1, 1}})
        set.AddCard(card.suit, card.point);
    set.CheckPattern();
    EXPECT_EQ(set.pattern(), Unchecked);
    EXPECT_EQ(set.score(), 0u);
}

TEST(CardSet, PrintsThePatternAndTheBestCards) {
    platform::setLogEcho(true);
    testing::internal::CaptureStdout();
    checked("Ts Th 2c").printff();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CardPatternOnePair:Card_Spade 10 Card_Heart 10 Card_Diamond 2 \n");
}

TEST(CardSet, AllFiveCardHandsGiveTheKnownTotals) {
    int totals[10]{};
    std::vector<char> seen(0xA00000);
    int distinctScores = 0;
    CardSet set;
    int hand[]{0, 1, 2, 3, 4, 52};
    while (hand[4] < 52) {
        set.Clear();
        for (int i = 0; i < 5; ++i) set.AddCard(hand[i] % 4, hand[i] / 4 + 2);
        set.checkPatternWithoutLog();
        ++totals[int(set.pattern())];
        // exchange gives back the old mark, so a score counts only when it first turns up. The
        // leading digit is at most 9, which keeps each score below the vector's 0xA00000 entries.
        distinctScores += !std::exchange(seen[set.score()], true);

        int moved = 0;
        // Steps to the next ascending combination: the lowest card that has room moves up, and
        // those below it go back to the start. After 0 1 2 3 4 come 0 1 2 3 5 and then 0 1 2 4 5,
        // so no hand is met twice.
        for (; moved < 4 && hand[moved] + 1 == hand[moved + 1]; ++moved) hand[moved] = moved;
        ++hand[moved];
    }
    EXPECT_THAT(totals, testing::ElementsAre(1'302'540, 1'098'240, 123'552, 54'912, 10'200, 5'108, 3'744, 624,
                                             36, 4));
    EXPECT_EQ(distinctScores, 7'462);
}

}  // namespace
