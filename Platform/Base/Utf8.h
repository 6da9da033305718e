#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Characters from the first to the last.
struct Range {
    char32_t first;
    char32_t last;
};
// Whether the character lies in one of the ranges, which are in order; most characters take one comparison.
bool isInRanges(std::span<const Range> ranges, char32_t character);

// Reads the character at `offset` and moves past it. A broken sequence gives nothing and skips one byte.
std::optional<char32_t> next(std::string_view text, std::size_t& offset);
void append(std::string& text, char32_t character);

// Each broken byte counts as one character, kReplacement.
std::u32string decode(std::string_view text);
std::size_t length(std::string_view text);

// The longest start of the text with at most so many characters, or bytes, that ends between two characters.
std::string_view firstCharacters(std::string_view text, std::size_t count);
std::string_view firstBytes(std::string_view text, std::size_t count);
// The same, but ending where a new character begins as a reader sees it, by Unicode's rules for every script:
// a letter keeps its accents and vowel signs, a Hangul syllable its jamo, an emoji its skin tone and the
// emoji that a joiner joins to it, a flag both its letters.
std::string_view firstCharactersWhole(std::string_view text, std::size_t count);
// The same for a count of bytes.
std::string_view firstBytesWhole(std::string_view text, std::size_t count);
// The longest end of the text with at most so many characters that begins where a character begins as a
// reader sees it.
std::string_view lastCharactersWhole(std::string_view text, std::size_t count);
// The text without the last character as a reader sees it: what one press of backspace leaves.
std::string_view withoutLastWholeCharacter(std::string_view text);
// Where the character that begins at `start`, which begins one as a reader sees it, ends in the same sense.
std::size_t endOfWholeCharacter(std::string_view text, std::size_t start);
// Calls `visit(begin, end)` for each character as a reader sees it, from the first to the last.
void forEachWholeCharacter(std::u32string_view characters,
                           const std::function<void(std::size_t, std::size_t)>& visit);

// Nothing for malformed input.
std::optional<std::u16string> toUtf16(std::string_view text);
std::optional<std::string> fromUtf16(std::u16string_view text);

}  // namespace platform::utf8

namespace platform {

// The start of the text with at most so many characters, and "…" after it when the text goes on. It ends
// where a character ends as a reader sees it, so an accent or a skin tone is kept with its letter or left
// out.
std::string shortened(std::string_view text, std::size_t characters);

}  // namespace platform
