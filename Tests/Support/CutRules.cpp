/*
 * Holds the cuts and walks of text from the platform's UTF-8 code against a separate reading of
 * the same bytes through ICU. That reading is a table by byte offset of edges, characters and
 * boundaries; one checker compares the cuts at every count with it, another walks the text
 * backwards and forwards. ICU's boundaries have to lie on edges before either checker runs,
 * because the table counts characters only at edges. The first mismatch comes back as a message
 * and ends the check, and an empty string means that there was none.
 */
#include "Tests/Support/CutRules.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Platform/Base/Utf8.h"

using namespace platform;

namespace {

// What ICU reads in a text: its characters, and where ICU's character break iterator puts boundaries.
struct Reading {
    // One entry longer than the text, so that its end is an edge too. The two bytes of "é" alone
    // give edges at 0 and 2 but not at 1.
    std::vector<bool> isEdge;  // by offset: whether no well-formed sequence goes on across it
    // Stays 0 at an offset that is no edge, so it must not be read there.
    std::vector<std::size_t> charactersBefore;  // by offset, at the edges
    std::u32string characters;                  // kReplacement for each byte of an ill-formed sequence
    std::vector<std::size_t> boundaries;        // of the UTF-8, from 0 to the size
};

// An iterator of its own, apart from those of the code that the rule checks.
UBreakIterator* breaker() {
    // Opened at the first call and kept for the life of the process. Each reading points this one
    // iterator at its own text, so two readings must not overlap.
    static UBreakIterator* const opened = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* iterator = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        return U_SUCCESS(status) ? iterator : nullptr;
    }();
    return opened;
}

// The offsets are in the native units of the text: bytes when it was opened from UTF-8, 16-bit
// units when it was opened from UTF-16. It also closes the text, so a caller only opens one.
std::vector<std::size_t> boundariesOf(UText* text) {
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setUText(breaker(), text, &status);
    std::vector<std::size_t> found;
    // The first boundary is 0 and the last is the end of the text, so an empty text gives just 0.
    // A failed status leaves the list empty.
    for (std::int32_t at = ubrk_first(breaker()); U_SUCCESS(status) && at != UBRK_DONE;
         at = ubrk_next(breaker()))
        found.push_back(static_cast<std::size_t>(at));
    utext_close(text);
    return found;
}

Reading read(std::string_view text) {
    Reading reading;
    reading.isEdge.assign(text.size() + 1, false);
    reading.charactersBefore.assign(text.size() + 1, 0);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto size = static_cast<std::int32_t>(text.size());
    const auto addCharacter = [&](std::int32_t start, char32_t character) {
        reading.isEdge[start] = true;
        reading.charactersBefore[start] = reading.characters.size();
        reading.characters += character;
    };
    for (std::int32_t offset = 0; offset < size;) {
        const std::int32_t start = offset;
        UChar32 character = 0;
        // Moves the offset past one well-formed sequence, or past an ill-formed one and then gives
        // a negative character.
        U8_NEXT(bytes, offset, size, character);
        if (character >= 0) {
            addCharacter(start, static_cast<char32_t>(character));
        } else {
            // One ill-formed sequence may span several bytes, and each counts by itself.
            // "\xE2\x82" before an "a" is read in one step of two bytes, yet gives edges at 0 and
            // 1 and two replacement characters, so that the "a" at offset 2 has two characters
            // before it.
            for (std::int32_t broken = start; broken < offset; ++broken)
                addCharacter(broken, utf8::kReplacement);
        }
    }
    // The loop marks only where characters start, so the end is filled in here; in an empty text
    // it is the sole entry.
    reading.isEdge.back() = true;
    reading.charactersBefore.back() = reading.characters.size();

    UErrorCode status = U_ZERO_ERROR;
    UText utext = UTEXT_INITIALIZER;
    utext_openUTF8(&utext, text.data(), size, &status);
    reading.boundaries = boundariesOf(&utext);
    return reading;
}

// The boundaries that ICU puts between the characters themselves, as indexes of characters.
std::vector<std::size_t> boundariesBetween(std::u32string_view characters) {
    std::u16string units;
    // Leads from ICU's 16-bit units back to characters. For U+1F600 and "a" there are three units
    // and the table is 0, 0, 1, 2, so boundaries at 0, 2 and 3 become 0, 1 and 2.
    std::vector<std::size_t> characterAt;  // by unit
    for (std::size_t i = 0; i < characters.size(); ++i) {
        std::size_t written = units.size();
        // Room comes first, since the macro below writes without a bound and moves `written` on.
        units.resize(written + U16_LENGTH(characters[i]));
        U16_APPEND_UNSAFE(units.data(), written, characters[i]);
        // Only the new entries take the value i: one for a single unit, two for a surrogate pair.
        characterAt.resize(units.size(), i);
    }
    // The last boundary is the number of units, one past the last of them, and needs an entry as
    // well.
    characterAt.push_back(characters.size());
    UErrorCode status = U_ZERO_ERROR;
    UText utext = UTEXT_INITIALIZER;
    utext_openUChars(&utext, units.data(), static_cast<std::int64_t>(units.size()), &status);
    std::vector<std::size_t> found = boundariesOf(&utext);
    for (std::size_t& boundary : found) boundary = characterAt[boundary];
    return found;
}

// Compares addresses, not contents: a cut has to be a view into the text itself, and an equal copy
// elsewhere fails.
bool isStartOf(std::string_view part, std::string_view text) {
    return part.data() == text.data() && part.size() <= text.size();
}

bool isEndOf(std::string_view part, std::string_view text) {
    return part.data() + part.size() == text.data() + text.size() && part.size() <= text.size();
}

std::string wrong(const char* cut, std::size_t count, std::size_t kept, std::size_t right) {
    return std::string(cut) + " at " + std::to_string(count) + " keeps " + std::to_string(kept) +
           " bytes, not " + std::to_string(right);
}

// Empty when the cut is the start of the text of so many bytes.
std::string checkStart(std::string_view text, const char* cut, std::size_t count, std::string_view kept,
                       std::size_t right) {
    return isStartOf(kept, text) && kept.size() == right ? "" : wrong(cut, count, kept.size(), right);
}

// The largest of the offsets that `fits`, which holds for a first part of them.
std::size_t lastThat(const std::vector<std::size_t>& offsets, auto fits) {
    // Also the answer when no offset fits.
    std::size_t last = 0;
    for (const std::size_t offset : offsets) {
        if (!fits(offset)) break;
        last = offset;
    }
    return last;
}

std::string checkStarts(std::string_view text, const Reading& reading) {
    const std::size_t all = reading.characters.size();
    std::vector<std::size_t> edges;
    for (std::size_t offset = 0; offset <= text.size(); ++offset)
        if (reading.isEdge[offset]) edges.push_back(offset);
    // Each cut at each count, with the start that the rule keeps.
    for (std::size_t n = 0; n <= text.size() + 1; ++n) {
        const auto within = [n](std::size_t offset) { return offset <= n; };
        for (std::string error :
             {checkStart(text, "firstBytes", n, utf8::firstBytes(text, n), lastThat(edges, within)),
              checkStart(text, "firstBytesWhole", n, utf8::firstBytesWhole(text, n),
                         lastThat(reading.boundaries, within))}) {
            if (!error.empty()) return error;
        }
    }
    // Here counts are characters. An "e" with a combining U+0301 has edges at 0, 1 and 3 but
    // boundaries only at 0 and 3, so at 1 the plain cut keeps one byte and the whole one keeps
    // none; at 2 both keep all three.
    for (std::size_t n = 0; n <= all + 1; ++n) {
        const auto within = [&](std::size_t offset) { return reading.charactersBefore[offset] <= n; };
        const std::string_view whole = utf8::firstCharactersWhole(text, n);
        for (std::string error :
             {checkStart(text, "firstCharacters", n, utf8::firstCharacters(text, n), lastThat(edges, within)),
              checkStart(text, "firstCharactersWhole", n, whole, lastThat(reading.boundaries, within))}) {
            if (!error.empty()) return error;
        }
        const std::string shown = platform::shortened(text, n);
        // The ellipsis comes on top of the n characters, and only when something was left out.
        if (shown != std::string(whole) + (whole.size() < text.size() ? "…" : ""))
            return "shortened at " + std::to_string(n) + " is not the whole start and an ellipsis";

        const std::string_view end = utf8::lastCharactersWhole(text, n);
        // The first boundary with at most n characters after it starts the longest end that fits.
        // The end of the text has none after it, so even n = 0 finds one.
        const auto start = std::ranges::find_if(reading.boundaries, [&](std::size_t offset) {
            return all - reading.charactersBefore[offset] <= n;
        });
        if (!isEndOf(end, text) || text.size() - end.size() != *start)
            return wrong("lastCharactersWhole", n, end.size(), text.size() - *start);
    }
    return {};
}

std::string checkWalks(std::string_view text, const Reading& reading) {
    const std::vector<std::size_t>& boundaries = reading.boundaries;
    std::string_view left = text;
    // Each backspace works on what the one before it left, so the sizes must run down the
    // boundaries one by one to 0. An empty text has one boundary and skips the loop.
    for (std::size_t i = boundaries.size() - 1; i > 0; --i) {
        left = utf8::withoutLastWholeCharacter(left);
        if (!isStartOf(left, text) || left.size() != boundaries[i - 1])
            return wrong("backspace", boundaries[i], left.size(), boundaries[i - 1]);
        const std::size_t end = utf8::endOfWholeCharacter(text, boundaries[i - 1]);
        if (end != boundaries[i]) return wrong("endOfWholeCharacter", boundaries[i - 1], end, boundaries[i]);
    }
    if (!utf8::withoutLastWholeCharacter(left).empty()) return "backspace on nothing leaves something";

    if (utf8::decode(text) != reading.characters || utf8::length(text) != reading.characters.size())
        return "decode reads other characters";
    std::vector<std::size_t> visited{0};
    bool inOrder = true;
    // Each character must begin where the last one ended and must not be empty. The list starts
    // with 0, as ICU's does, and collects the ends, so the two can be compared directly.
    utf8::forEachWholeCharacter(reading.characters, [&](std::size_t begin, std::size_t end) {
        inOrder = inOrder && begin == visited.back() && end > begin;
        visited.push_back(end);
    });
    // The walk reports indexes of characters, so it is measured against the boundaries of the
    // characters and not those of the bytes.
    if (!inOrder || visited != boundariesBetween(reading.characters))
        return "forEachWholeCharacter visits other characters";
    return {};
}

}  // namespace

std::string whereCutsBreakTheRule(std::string_view text) {
    // Has to come before the reading, which uses the iterator without looking whether it is null.
    if (!breaker()) return "ICU gives no character break iterator";
    const Reading reading = read(text);
    // At a boundary that is no edge the count of characters would be a 0 that means nothing, and
    // the checkers would then expect wrong sizes.
    for (const std::size_t boundary : reading.boundaries) {
        if (!reading.isEdge[boundary])
            return "ICU puts a boundary inside a well-formed sequence, at " + std::to_string(boundary);
    }
    if (std::string starts = checkStarts(text, reading); !starts.empty()) return starts;
    return checkWalks(text, reading);
}
