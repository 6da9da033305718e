#pragma once

#include <string>
#include <vector>

#include "Classes/TableComponents/CardSet.h"
#include "PracticeServer/Rules/Dice.h"
#include "PracticeServer/TableView.h"

namespace practice {

using Cards = std::vector<Card_Data>;

constexpr int kAce = 14;
constexpr std::size_t kBoardSize = 5;

// "As Td 2c". Throws std::invalid_argument for anything else.
Cards parseCards(const std::string& text);

// Every card of one hand, fixed before the first is shown.
struct Deal {
    std::vector<Cards> holeCards;  // by seat
    Cards board;
};

// Throws std::invalid_argument when the stacked deck names a card twice.
Deal shuffleAndDeal(int seats, Dice& dice, const StackedDeck& stacked = {});

CardSet bestHand(const Cards& holeCards, const Cards& board);

// The "pokerType" of the wire. The client shows the text "STR_CARDTYPE_" + this name.
const char* handTypeName(CardPattern pattern);

// Suit and point of each card in decimal, without a separator, as the statistics pages read them.
std::string cardCodes(const Cards& cards);

}  // namespace practice
