/*
 * Turns a stored card code into a scaled card, or into one that is face down when the code gives
 * none.
 */
#include "Classes/Profile/BestHand.h"

#include <cstdlib>

#include "Classes/Client/Records/PlayStatistics.h"

using namespace platform;

Ref<Card> makeBestHandCard(const PlayStatistics& statistics, int index, float scale) {
    constexpr int kAnySuit = 0, kAnyPoint = 2;
    const std::string code = statistics.getCard(index);
    Ref<Card> card;
    // The first character is the suit and the rest the point: "312" is suit 3, point 12.
    if (code.size() == 2 || code.size() == 3)
        card = Card::createByType(code[0] - '0', std::atoi(&code[1]), _Card_Type_::Large, true);
    if (!card) card = Card::createByType(kAnySuit, kAnyPoint, _Card_Type_::Large, false);
    if (card) card->setScale(scale);
    return card;
}
