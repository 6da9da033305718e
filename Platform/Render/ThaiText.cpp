/*
 * Packs the Thai letters of one written character into a single 32-bit key, and finds word breaks
 * in Thai through ICU. findClusters writes such keys over the letters already held in `keys`, and
 * lettersOf unpacks them again. wordStarts works without keys: it cuts the text into runs of Thai
 * and has one shared breaker split each run.
 */
#include "Platform/Render/ThaiText.h"

#include <unicode/ubrk.h>

#include <algorithm>

#include "Platform/Base/Utf8.h"
#include "Platform/Render/Font.h"

namespace platform::thai {
namespace {

constexpr char32_t kBlockStart = 0x0E00;  // itself no character, so no letter of a key is ever 0
constexpr int kBitsALetter = 7;           // of its place in the block
constexpr char32_t kLetterMask = (1 << kBitsALetter) - 1;
// Four letters fill bits 0 to 27 and kFirstShaped is bit 28, so every packed key lies above
// Unicode's last character, 0x10FFFF.
static_assert(kMostShaped * kBitsALetter <= 28 && kFirstShaped == 1u << 28);

constexpr utf8::Range kLetters[] = {{0x0E01, 0x0E3A}, {0x0E3F, 0x0E5B}};

// ICU's line breaker, which finds the words of Thai in its dictionary. Null when it cannot be had.
UBreakIterator* lineBreaker() {
    // Made once; a failure is kept too, and wordStarts then finds no breaks.
    static UBreakIterator* breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* made = ubrk_open(UBRK_LINE, "th", nullptr, 0, &status);
        return U_SUCCESS(status) ? made : nullptr;
    }();
    return breaker;
}

// Where a run of Thai letters, which are all of the first plane, may break, from its start.
void addWordStarts(std::u32string_view run, std::size_t offset, std::vector<std::size_t>& starts) {
    UBreakIterator* breaker = lineBreaker();
    if (!breaker) return;
    // One unit a letter, so ICU's positions need only `offset` added. ICU reads this buffer in
    // place, so it must outlive the loop.
    const std::u16string units(run.begin(), run.end());
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(breaker, units.data(), static_cast<std::int32_t>(units.size()), &status);
    if (U_FAILURE(status)) return;
    // Neither end of the run is reported: ubrk_next starts past 0, and the bound drops the final
    // boundary.
    for (std::int32_t start = ubrk_next(breaker);
         start != UBRK_DONE && static_cast<std::size_t>(start) < units.size(); start = ubrk_next(breaker)) {
        starts.push_back(offset + start);
    }
}

}  // namespace

bool isThai(char32_t character) {
    return utf8::isInRanges(kLetters, character);
}

void findClusters(std::u32string_view letters, std::u32string& keys) {
    if (std::ranges::none_of(letters, isThai)) return;
    utf8::forEachWholeCharacter(letters, [&](std::size_t begin, std::size_t end) {
        std::size_t shaped = 0;
        // A key that already differs from its letter ends the cluster.
        while (shaped < std::min(end - begin, kMostShaped) && isThai(letters[begin + shaped]) &&
               keys[begin + shaped] == letters[begin + shaped])
            ++shaped;
        if (shaped > 1) {
            char32_t key = kFirstShaped;
            // The first letter goes lowest: U+0E01 with U+0E34 gives 0x10000000 + 0x01 + (0x34 <<
            // 7) = 0x10001A01.
            for (std::size_t i = 0; i < shaped; ++i)
                key |= (letters[begin + i] - kBlockStart) << kBitsALetter * i;
            keys[begin] = key;
            std::fill_n(keys.begin() + static_cast<std::ptrdiff_t>(begin) + 1, shaped - 1, kJoined);
        }
    });
}

std::u32string lettersOf(char32_t key) {
    std::u32string letters;
    for (char32_t rest = key - kFirstShaped; rest != 0; rest >>= kBitsALetter)
        letters += kBlockStart + (rest & kLetterMask);
    return letters;
}

std::vector<std::size_t> wordStarts(std::u32string_view letters) {
    std::vector<std::size_t> starts;
    for (std::size_t begin = 0; begin < letters.size();) {
        if (!isThai(letters[begin])) {
            ++begin;
            continue;
        }
        std::size_t end = begin + 1;
        while (end < letters.size() && isThai(letters[end])) ++end;
        if (end - begin > 1) addWordStarts(letters.substr(begin, end - begin), begin, starts);
        begin = end;
    }
    return starts;
}

}  // namespace platform::thai
