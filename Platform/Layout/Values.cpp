/*
 * Turns the text of attributes and keyframes into typed values. parseValue() chooses a parser by
 * type, and each type always yields the same alternative of Value, which lets readers ask for it
 * directly. Text that does not fit its type as a whole gives an empty optional, not a partial
 * value. Lists are cut up by split(), and numbers inside pairs, lengths and keyframes all pass
 * through parseNumber().
 */
#include "Platform/Layout/Values.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace platform::layout {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";

constexpr std::pair<std::string_view, Vec2> kAnchors[] = {
    {"top-left", kAnchorTopLeft},
    {"top", kAnchorTop},
    {"top-right", kAnchorTopRight},
    {"left", kAnchorLeft},
    {"center", kAnchorCenter},
    {"right", kAnchorRight},
    {"bottom-left", kAnchorBottomLeft},
    {"bottom", kAnchorBottom},
    {"bottom-right", kAnchorBottomRight},
};

// The leading space is part of each word, so that a picture named "threshold" does not end in the
// easing "hold". Linear has no word, because it is what remains without one.
constexpr std::pair<std::string_view, Easing> kEasings[] = {
    {" hold", Easing::Hold},           {" sineIn", Easing::SineIn},   {" sineOut", Easing::SineOut},
    {" sineInOut", Easing::SineInOut}, {" backOut", Easing::BackOut},
};

std::string_view trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    // Without this, text of nothing but white space would make substr() throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first);
}

// Succeeds only if the whole text is used up, so "12px" is refused, as are empty text and numbers
// out of range. The base is passed for integers and left out for floats.
template <class T, class... Base>
std::optional<T> parseWhole(std::string_view text, Base... base) {
    T result{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, result, base...);
    return error == std::errc{} && stop == end ? std::optional(result) : std::nullopt;
}

std::optional<Value> parsePair(std::string_view text) {
    const auto words = split(text);
    if (words.empty() || words.size() > 2) return {};
    // With a single word, front and back are the same one, so "2" gives 2 for both.
    const auto x = parseNumber(words.front());
    const auto y = parseNumber(words.back());
    if (!x || !y) return {};
    return Vec2{*x, *y};
}

std::optional<Value> parseAnchor(std::string_view text) {
    for (const auto& [word, anchor] : kAnchors) {
        if (word == text) return anchor;
    }
    return parsePair(text);
}

// Reads a share, points or both: "100%-20" gives share 1 and points -20, "50%" gives 0.5 and 0,
// and "30" gives 0 and 30.
std::optional<Length> parseLength(std::string_view text) {
    const size_t sign = text.find('%');
    const bool hasShare = sign != std::string_view::npos;
    const std::string_view rest = hasShare ? text.substr(sign + 1) : text;
    // Points after a share need a sign, so "50%20" is refused.
    if (hasShare && !rest.empty() && rest.front() != '+' && rest.front() != '-') return {};
    const auto percent = hasShare ? parseNumber(text.substr(0, sign)) : 0.f;
    const auto points = rest.empty() ? 0.f : parseNumber(rest);
    if (!percent || !points) return {};
    return Length{*percent / 100, *points};
}

std::optional<Value> parseLengths(std::string_view text) {
    const auto words = split(text);
    if (words.size() != 2) return {};
    const auto x = parseLength(words[0]);
    const auto y = parseLength(words[1]);
    if (!x || !y) return {};
    return LengthPair{*x, *y};
}

std::optional<Value> parseColour(std::string_view text) {
    const bool hasAlpha = text.size() == std::string_view("#RRGGBBAA").size();
    if (!text.starts_with('#') || (!hasAlpha && text.size() != std::string_view("#RRGGBB").size())) return {};
    const auto bits = parseWhole<std::uint32_t>(text.substr(1), 16);
    if (!bits) return {};
    // With alpha, the last two digits are the low byte: "#FF800080" splits into FF8000 and 80.
    return hasAlpha ? Color::hex(*bits >> 8, static_cast<std::uint8_t>(*bits)) : Color::hex(*bits);
}

// Takes "12: 1 backOut" apart from the end: the easing is cut off first, so that "1" alone remains
// as the value. The split is at the first colon, so a text value may contain others.
std::optional<Keyframe> parseKeyframe(ValueType type, std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return {};
    Easing easing = Easing::Linear;
    for (const auto& [word, named] : kEasings) {
        if (!text.ends_with(word)) continue;
        easing = named;
        text.remove_suffix(word.size());
        break;
    }
    const auto frame = parseNumber(trim(text.substr(0, colon)));
    const auto value = parseValue(type, trim(text.substr(colon + 1)));
    if (!frame || *frame < 0 || !value) return {};
    // Frames are rounded to whole ones, so "11.6" becomes 12.
    return Keyframe{static_cast<int>(std::lround(*frame)), *value, easing};
}

}  // namespace

// The pieces are views into the given text and are valid only as long as it is. Empty pieces are
// dropped, so a semicolon at the end of a keyframe list does no harm.
std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const size_t length = std::min(text.find_first_of(separators), text.size());
        if (const auto piece = trim(text.substr(0, length)); !piece.empty()) pieces.push_back(piece);
        // Skips the separator too, but after the last piece there is none, and removing more than
        // is left would be undefined.
        text.remove_prefix(std::min(length + 1, text.size()));
    }
    return pieces;
}

std::optional<float> parseNumber(std::string_view text) {
    // from_chars() does not accept a plus sign, which lengths such as "50%+20" need.
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto number = parseWhole<float>(text);
    // from_chars() also reads "inf" and "nan", which are refused here.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::optional<Value> parseValue(ValueType type, std::string_view text) {
    switch (type) {
        case ValueType::Flag:
            if (text != "true" && text != "false") return {};
            return text == "true";
        case ValueType::Number: return parseNumber(text);
        case ValueType::Pair: return parsePair(text);
        case ValueType::Anchor: return parseAnchor(text);
        case ValueType::Lengths: return parseLengths(text);
        case ValueType::Colour: return parseColour(text);
        // The remaining types keep their text unchanged. Whether a Choice is one of its listed
        // words is not checked here.
        default: return std::string(text);
    }
}

std::optional<std::vector<Keyframe>> parseKeyframes(ValueType type, std::string_view text) {
    std::vector<Keyframe> keyframes;
    for (const std::string_view piece : split(text, ";")) {
        auto keyframe = parseKeyframe(type, piece);
        // One bad keyframe refuses the whole list. Equal frames are refused as well, even if they
        // became equal by rounding, because stretchAt() divides by the distance between
        // neighbours.
        if (!keyframe || (!keyframes.empty() && keyframe->frame <= keyframes.back().frame)) return {};
        keyframes.push_back(std::move(*keyframe));
    }
    if (keyframes.empty()) return {};
    return keyframes;
}

}  // namespace platform::layout
