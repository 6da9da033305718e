#pragma once

#include "PracticeServer/Rules/Hand.h"

namespace practice {

// What a computer player does in the seat to act. It looks at its own cards and the board only.
Move chooseMove(const Hand& hand, Style style, Dice& dice);

// The chips that a Call, Bet or AllIn of the seat to act adds: the nearest amount that the rules allow.
Chips legalAmount(const Hand& hand, const Move& move);

}  // namespace practice
