/*
 * Turns card text into cards and deals a whole hand at once from a shuffled deck, with stacked
 * cards taken out before chance fills the gaps. Parsing and dealing share one numbering of suits
 * and points. Ranking a hand is left to CardSet.
 */
#include "PracticeServer/Rules/Cards.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace practice {
namespace {

constexpr std::string_view kSuitLetters = "shcd";
// A letter's place plus kLowestPoint is its point: T is at 8 and gives 10, A is at 12 and gives
// kAce.
constexpr std::string_view kPointLetters = "23456789TJQKA";
constexpr int kLowestPoint = 2;
constexpr std::size_t kHoleSize = 2;

Cards fullDeck() {
    Cards deck;
    for (int suit = 0; suit < std::ssize(kSuitLetters); ++suit) {
        for (int point = kLowestPoint; point <= kAce; ++point) deck.push_back({suit, point});
    }
    return deck;
}

Cards takeOut(Cards& deck, const std::string& text) {
    const Cards cards = parseCards(text);
    for (const Card_Data& card : cards) {
        // Nothing erased means that the card has already left the deck, through this text or an
        // earlier one.
        if (std::erase(deck, card) == 0) throw std::invalid_argument("a card is stacked twice: " + text);
    }
    return cards;
}

void fillUp(Cards& cards, std::size_t size, Cards& deck) {
    // Takes from the back of the deck, which must not run out. A list already full stays as it is.
    for (; cards.size() < size; deck.pop_back()) cards.push_back(deck.back());
}

}  // namespace

Cards parseCards(const std::string& text) {
    Cards cards;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const std::size_t point = kPointLetters.find(word.front());
        const std::size_t suit = kSuitLetters.find(word.back());
        // The length has to be checked too: "Asd" begins and ends with valid letters.
        if (word.size() != 2 || point == std::string::npos || suit == std::string::npos) {
            throw std::invalid_argument("not a card: " + word);
        }
        cards.push_back({static_cast<int>(suit), static_cast<int>(point) + kLowestPoint});
    }
    return cards;
}

Deal shuffleAndDeal(int seats, Dice& dice, const StackedDeck& stacked) {
    Cards deck = fullDeck();
    dice.shuffle(deck);
    Deal deal{std::vector<Cards>(seats), takeOut(deck, stacked.board)};
    // All stacked cards leave the deck before any seat is filled, so that no random card repeats
    // one.
    for (const auto& [seat, text] : stacked.holeCards) deal.holeCards.at(seat) = takeOut(deck, text);
    for (Cards& cards : deal.holeCards) fillUp(cards, kHoleSize, deck);
    fillUp(deal.board, kBoardSize, deck);
    return deal;
}

CardSet bestHand(const Cards& holeCards, const Cards& board) {
    CardSet set;
    for (const Card_Data& card : holeCards) set.AddCard(card.suit, card.point);
    for (const Card_Data& card : board) set.AddCard(card.suit, card.point);
    set.checkPatternWithoutLog();
    return set;
}

const char* handTypeName(CardPattern pattern) {
    static constexpr std::array kNames{"HIGH_CARD",      "ONE_PAIR",   "TWO_PAIRS",  "THREE_OF_A_KIND",
                                       "STRAIGHT",       "FLUSH",      "FULL_HOUSE", "FOUR_OF_A_KIND",
                                       "STRAIGHT_FLUSH", "ROYAL_FLUSH"};
    // The names must keep the order of CardPattern's values.
    return kNames.at(static_cast<std::size_t>(pattern));
}

std::string cardCodes(const Cards& cards) {
    std::string codes;
    // "As Td" gives "014310".
    for (const Card_Data& card : cards) codes += std::to_string(card.suit) + std::to_string(card.point);
    return codes;
}

}  // namespace practice
