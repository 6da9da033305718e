#pragma once

#include <string>
#include <string_view>

// The rule of every cut of a text, stated anew through ICU, which owns the characters: each cut, backspace
// and walk gives a start or an end of the text that ends where ICU's character break iterator, reading the
// same UTF-8, puts a boundary (a cut by code points: where no well-formed sequence goes on), and the longest
// such within its count. A character is a well-formed sequence, or one byte of an ill-formed one.
//
// Empty when the text keeps the rule, else the first way in which a cut breaks it.
std::string whereCutsBreakTheRule(std::string_view text);
