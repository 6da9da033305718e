/*
 * Gives a text its number: "true" is 1, "12ab" 12, "abc" 0.
 */
#include "Classes/Engine/Tracking/TrackValue.h"

#include <cstdlib>

// number_ is declared before text_, so the text is read before it is moved away.
TrackValue::TrackValue(std::string text)
    : number_(text == "true" ? 1 : std::strtoll(text.c_str(), nullptr, 10)), text_(std::move(text)) {}
