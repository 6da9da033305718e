#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Platform/Base/Geometry.h"
#include "Platform/Scene/LayoutRule.h"

// The attribute values of layout files. The resource builder compiles this too, so what it accepts is exactly
// what the loader reads.
namespace platform::layout {

enum class ValueType {
    Flag,     // bool: "true" or "false"
    Number,   // float
    Pair,     // Vec2: two numbers, or one for both
    Anchor,   // Vec2: a pair, or a word such as "top-left"
    Lengths,  // LengthPair: "50% 100%-20"
    Colour,   // Color: "#RRGGBB" or "#RRGGBBAA"
    Text,     // std::string, as are those below
    Choice,   // one of a few words
    TextKey,
    Picture,
    File,
};

struct LengthPair {
    Length x;
    Length y;
};

using Value = std::variant<bool, float, Vec2, LengthPair, Color, std::string>;

enum class Easing { Linear, Hold, SineIn, SineOut, SineInOut, BackOut };

struct Keyframe {
    int frame = 0;
    Value value;
    Easing easing = Easing::Linear;  // of the way from the keyframe before to this one
};

// The non-empty pieces between separators, without the white space around them.
std::vector<std::string_view> split(std::string_view text, std::string_view separators = " \t\r\n");

std::optional<float> parseNumber(std::string_view text);
std::optional<Value> parseValue(ValueType type, std::string_view text);

// Reads "0: 0.5; 12: 1 backOut". There must be at least one keyframe, and the frames must rise.
std::optional<std::vector<Keyframe>> parseKeyframes(ValueType type, std::string_view text);

}  // namespace platform::layout
