#include "Platform/Base/Utf8.h"

#include <array>
#include <bit>
#include <functional>

namespace platform::utf8 {
namespace {

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogatesEnd = 0xE000;
constexpr char32_t kFirstPair = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr std::array<char32_t, 5> kSmallestByLength{0, 0, 0x80, 0x800, kFirstPair};

bool isContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

bool isSurrogate(char32_t unit) {
    return unit >= kHighSurrogates && unit < kSurrogatesEnd;
}

constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kFirstRegionalLetter = 0x1F1E6;
constexpr char32_t kLastRegionalLetter = 0x1F1FF;

// The marks and modifiers that belong to the character before them: combining marks of the scripts that the
// game's players write in, joiners, variation selectors, skin tones and tags.
constexpr Range kExtenders[] = {{0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05C7},
                                {0x0610, 0x061A}, {0x064B, 0x065F},   {0x0670, 0x0670},   {0x06D6, 0x06ED},
                                {0x0900, 0x0903}, {0x093A, 0x094F},   {0x0951, 0x0957},   {0x0962, 0x0963},
                                {0x0E31, 0x0E31}, {0x0E33, 0x0E3A},   {0x0E47, 0x0E4E},   {0x0EB1, 0x0EB1},
                                {0x0EB3, 0x0EBC}, {0x0EC8, 0x0ECD},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},
                                {0x200C, 0x200D}, {0x20D0, 0x20FF},   {0x3099, 0x309A},   {0xFE00, 0xFE0F},
                                {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF}};

bool extends(char32_t character) {
    return isInRanges(kExtenders, character);
}

bool isRegionalLetter(char32_t character) {
    return character >= kFirstRegionalLetter && character <= kLastRegionalLetter;
}

// Whether the character belongs to the one before it, `previous`, which ends a row of so many regional
// letters: a flag is two of them.
bool joinsPrevious(char32_t character, char32_t previous, int regionalLettersBefore) {
    return extends(character) || previous == kJoiner ||
           (isRegionalLetter(character) && regionalLettersBefore % 2 == 1);
}

// Calls `visit(end, characters)` at the start of the text, at each place where a character as a reader sees
// it ends and the next begins, and at the end of the text, with the count of characters before that place,
// until it returns false.
void forEachWholeEnd(std::string_view text, const std::function<bool(std::size_t, std::size_t)>& visit) {
    std::size_t offset = 0, characters = 0;
    char32_t previous = 0;
    int regionalLetters = 0;  // in a row, ending in `previous`
    if (!visit(0, 0)) return;
    while (offset < text.size()) {
        const std::size_t start = offset;
        const char32_t character = next(text, offset).value_or(kReplacement);
        if (start > 0 && !joinsPrevious(character, previous, regionalLetters) && !visit(start, characters))
            return;
        ++characters;
        regionalLetters = isRegionalLetter(character) ? regionalLetters + 1 : 0;
        previous = character;
    }
    if (!text.empty()) visit(text.size(), characters);
}

// The size of the longest start of the text that ends between two characters as a reader sees them and that
// `fits`, which is asked of ever longer starts.
std::size_t longestWholeStart(std::string_view text,
                              const std::function<bool(std::size_t, std::size_t)>& fits) {
    std::size_t kept = 0;
    forEachWholeEnd(text, [&](std::size_t end, std::size_t characters) {
        if (!fits(end, characters)) return false;
        kept = end;
        return true;
    });
    return kept;
}

}  // namespace

bool isInRanges(std::span<const Range> ranges, char32_t character) {
    for (const auto [first, last] : ranges) {
        if (character < first) return false;
        if (character <= last) return true;
    }
    return false;
}

std::optional<char32_t> next(std::string_view text, std::size_t& offset) {
    const std::size_t start = offset++;
    const auto lead = static_cast<unsigned char>(text[start]);
    const std::size_t length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4 || start + length > text.size()) return std::nullopt;

    char32_t character = lead & (0x7F >> length);
    for (const char byte : text.substr(start + 1, length - 1)) {
        if (!isContinuation(byte)) return std::nullopt;
        character = character << 6 | (byte & 0x3F);
    }
    if (character < kSmallestByLength[length] || character > kLastCharacter || isSurrogate(character)) {
        return std::nullopt;
    }
    offset = start + length;
    return character;
}

void append(std::string& text, char32_t character) {
    if (character < kSmallestByLength[2]) {
        text += static_cast<char>(character);
        return;
    }
    const int length = character < kSmallestByLength[3] ? 2 : character < kSmallestByLength[4] ? 3 : 4;
    text += static_cast<char>(0xFF00 >> length | character >> 6 * (length - 1));
    for (int i = length - 2; i >= 0; --i) text += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
}

std::u32string decode(std::string_view text) {
    std::u32string characters;
    for (std::size_t offset = 0; offset < text.size();)
        characters += next(text, offset).value_or(kReplacement);
    return characters;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) next(text, offset);
    return count;
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t offset = 0;
    for (; count > 0 && offset < text.size(); --count) next(text, offset);
    return text.substr(0, offset);
}

std::string_view firstBytes(std::string_view text, std::size_t count) {
    if (count >= text.size()) return text;
    while (count > 0 && isContinuation(text[count])) --count;
    return text.substr(0, count);
}

std::string_view firstCharactersWhole(std::string_view text, std::size_t count) {
    return text.substr(0, longestWholeStart(text, [count](std::size_t, std::size_t characters) {
                           return characters <= count;
                       }));
}

std::string_view firstBytesWhole(std::string_view text, std::size_t count) {
    return text.substr(
        0, longestWholeStart(text, [count](std::size_t end, std::size_t) { return end <= count; }));
}

std::string_view lastCharactersWhole(std::string_view text, std::size_t count) {
    const std::size_t all = length(text);
    if (count >= all) return text;
    std::size_t start = text.size();
    forEachWholeEnd(text, [&](std::size_t end, std::size_t characters) {
        if (characters < all - count) return true;
        start = end;
        return false;
    });
    return text.substr(start);
}

std::string_view withoutLastWholeCharacter(std::string_view text) {
    return text.substr(
        0, longestWholeStart(text, [&text](std::size_t end, std::size_t) { return end < text.size(); }));
}

std::size_t endOfWholeCharacter(std::string_view text, std::size_t start) {
    std::size_t found = text.size();
    forEachWholeEnd(text.substr(start), [&](std::size_t end, std::size_t) {
        if (end == 0) return true;
        found = start + end;
        return false;
    });
    return found;
}

std::size_t endOfWholeCharacter(std::u32string_view characters, std::size_t start) {
    std::size_t end = start + 1;
    int regionalLetters = isRegionalLetter(characters[start]) ? 1 : 0;
    for (; end < characters.size() && joinsPrevious(characters[end], characters[end - 1], regionalLetters);
         ++end)
        regionalLetters = isRegionalLetter(characters[end]) ? regionalLetters + 1 : 0;
    return end;
}

std::optional<std::u16string> toUtf16(std::string_view text) {
    std::u16string units;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto character = next(text, offset);
        if (!character) return std::nullopt;
        if (*character < kFirstPair) {
            units += static_cast<char16_t>(*character);
        } else {
            units += static_cast<char16_t>(kHighSurrogates + ((*character - kFirstPair) >> 10));
            units += static_cast<char16_t>(kLowSurrogates + (*character & 0x3FF));
        }
    }
    return units;
}

std::optional<std::string> fromUtf16(std::u16string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        if (isSurrogate(character)) {
            const char32_t low = ++i < text.size() ? text[i] : 0;
            if (character >= kLowSurrogates || low < kLowSurrogates || low >= kSurrogatesEnd)
                return std::nullopt;
            character = kFirstPair + ((character - kHighSurrogates) << 10) + (low - kLowSurrogates);
        }
        append(bytes, character);
    }
    return bytes;
}

}  // namespace platform::utf8

namespace platform {

std::string shortened(std::string_view text, std::size_t characters) {
    constexpr char32_t kEllipsis = U'…';
    std::string start(utf8::firstCharactersWhole(text, characters));
    if (start.size() < text.size()) utf8::append(start, kEllipsis);
    return start;
}

}  // namespace platform
