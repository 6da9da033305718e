#include "Platform/Base/Utf8.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>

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

// A character past the last is written as kReplacement; a lone surrogate stays one unit.
void appendUnits(std::u16string& units, char32_t character) {
    if (character > kLastCharacter) character = kReplacement;
    if (character < kFirstPair) {
        units += static_cast<char16_t>(character);
    } else {
        units += static_cast<char16_t>(kHighSurrogates + ((character - kFirstPair) >> 10));
        units += static_cast<char16_t>(kLowSurrogates + (character & 0x3FF));
    }
}

std::size_t unitsOf(char32_t character) {
    return character >= kFirstPair && character <= kLastCharacter ? 2 : 1;
}

// ICU's character break iterator finds where a character as a reader sees it begins, by Unicode's rules of
// text segmentation, in every script. Opening one reads its rules, so it is opened once, and each thread
// walks its texts with a copy of its own, one text at a time. Null when ICU cannot give one.
struct CloseBreaker {
    void operator()(UBreakIterator* breaker) const { ubrk_close(breaker); }
};
using Breaker = std::unique_ptr<UBreakIterator, CloseBreaker>;

const UBreakIterator* firstBreaker() {
    static const UBreakIterator* const breaker = [] {  // kept to the end, for threads that start late
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* opened = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        return U_SUCCESS(status) ? opened : nullptr;
    }();
    return breaker;
}

// An iterator and the text that it reads: UTF-8 is read in place, other forms as UTF-16 in a buffer that each
// walk reuses.
struct Segmenter {
    Breaker breaker;
    UText text = UTEXT_INITIALIZER;
    std::u16string units;
    bool isWalking = false;

    Segmenter() {
        UErrorCode status = U_ZERO_ERROR;
        if (const UBreakIterator* first = firstBreaker()) breaker.reset(ubrk_clone(first, &status));
        if (U_FAILURE(status)) breaker.reset();
    }
    ~Segmenter() { utext_close(&text); }
    Segmenter(const Segmenter&) = delete;
    Segmenter& operator=(const Segmenter&) = delete;
};

// The segmenter that a thread keeps for its walks. Once the thread's objects are being destroyed it may be
// gone already, and a walk then takes a new one, as costly as that is.
thread_local bool ownSegmenterIsGone = false;

struct OwnSegmenter : Segmenter {
    OwnSegmenter() = default;
    ~OwnSegmenter() { ownSegmenterIsGone = true; }
    OwnSegmenter(const OwnSegmenter&) = delete;
    OwnSegmenter& operator=(const OwnSegmenter&) = delete;
};

// The segmenter of this thread for one walk, or a new one for a walk begun while another walks.
class Walk {
public:
    Walk() {
        Segmenter* own = ownSegmenterIsGone ? nullptr : &ownSegmenter();
        if (!own || own->isWalking) nested_ = std::make_unique<Segmenter>();
        segmenter_ = nested_ ? nested_.get() : own;
        segmenter_->isWalking = true;
    }
    ~Walk() { segmenter_->isWalking = false; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    Segmenter& segmenter() { return *segmenter_; }

private:
    static Segmenter& ownSegmenter() {
        thread_local OwnSegmenter own;
        return own;
    }

    std::unique_ptr<Segmenter> nested_;
    Segmenter* segmenter_;
};

// The places in a UTF-8 text where a character as a reader sees it begins or ends, as byte offsets, found
// backwards from the end or around an offset. Without ICU each character is one.
class Boundaries {
public:
    static constexpr std::size_t kNone = std::string_view::npos;

    explicit Boundaries(std::string_view text) : text_(text), breaker_(walk_.segmenter().breaker.get()) {
        if (!breaker_) return;
        UText& utext = walk_.segmenter().text;
        UErrorCode status = U_ZERO_ERROR;
        utext_openUTF8(&utext, text.data(), static_cast<std::int64_t>(text.size()), &status);
        ubrk_setUText(breaker_, &utext, &status);
        if (U_FAILURE(status)) breaker_ = nullptr;
    }

    // The one before the last found, from the end. One walk goes one way only.
    std::size_t previous() {
        if (!fromTheEnd_) {
            fromTheEnd_ = true;
            offset_ = text_.size();
            if (breaker_) ubrk_last(breaker_);
        }
        if (breaker_) return found(ubrk_previous(breaker_));
        if (offset_ == 0) return kNone;
        do --offset_;
        while (offset_ > 0 && isContinuation(text_[offset_]));
        return offset_;
    }

    // The last one at or before the offset. ICU moves an offset inside a character's bytes back to where they
    // begin before it looks for a boundary before it, so this goes to the first one after, and back by one.
    std::size_t lastUpTo(std::size_t offset) {
        if (offset >= text_.size()) return text_.size();
        if (!breaker_) return firstBytes(text_, offset).size();
        firstAfter(offset);
        return found(ubrk_previous(breaker_));
    }
    // The first one after the offset.
    std::size_t firstAfter(std::size_t offset) {
        if (offset >= text_.size()) return text_.size();
        if (!breaker_) return offset + firstCharacters(text_.substr(offset), 1).size();
        const std::size_t after = found(ubrk_following(breaker_, static_cast<std::int32_t>(offset)));
        return after == kNone ? text_.size() : after;
    }

private:
    static std::size_t found(std::int32_t boundary) {
        return boundary == UBRK_DONE ? kNone : static_cast<std::size_t>(boundary);
    }

    Walk walk_;
    std::string_view text_;
    UBreakIterator* breaker_;
    std::size_t offset_ = 0;
    bool fromTheEnd_ = false;
};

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
    // Only a whole sequence that goes on past the cut is left out, not broken bytes before it.
    constexpr std::size_t kLongestBefore = 3;
    for (std::size_t start = count;
         start > 0 && count - start < kLongestBefore && isContinuation(text[start]);) {
        std::size_t end = --start;
        if (next(text, end) && end > count) return text.substr(0, start);
    }
    return text.substr(0, count);
}

std::string_view firstCharactersWhole(std::string_view text, std::size_t count) {
    return text.substr(0, Boundaries(text).lastUpTo(firstCharacters(text, count).size()));
}

std::string_view firstBytesWhole(std::string_view text, std::size_t count) {
    return text.substr(0, Boundaries(text).lastUpTo(count));
}

std::string_view lastCharactersWhole(std::string_view text, std::size_t count) {
    Boundaries boundaries(text);
    std::size_t start = text.size(), characters = 0;
    for (std::size_t begin = boundaries.previous(); begin != Boundaries::kNone;
         begin = boundaries.previous()) {
        characters += length(text.substr(begin, start - begin));
        if (characters > count) break;
        start = begin;
    }
    return text.substr(start);
}

std::string_view withoutLastWholeCharacter(std::string_view text) {
    const std::size_t last = Boundaries(text).previous();
    return text.substr(0, last == Boundaries::kNone ? 0 : last);
}

std::size_t endOfWholeCharacter(std::string_view text, std::size_t start) {
    return Boundaries(text).firstAfter(start);
}

void forEachWholeCharacter(std::u32string_view characters,
                           const std::function<void(std::size_t, std::size_t)>& visit) {
    Walk walk;
    Segmenter& segmenter = walk.segmenter();
    std::u16string& units = segmenter.units;
    units.clear();
    for (const char32_t character : characters) appendUnits(units, character);
    UBreakIterator* breaker = segmenter.breaker.get();
    UErrorCode status = U_ZERO_ERROR;
    if (breaker) ubrk_setText(breaker, units.data(), static_cast<std::int32_t>(units.size()), &status);
    if (!breaker || U_FAILURE(status)) {
        for (std::size_t begin = 0; begin < characters.size(); ++begin) visit(begin, begin + 1);
        return;
    }
    std::size_t begin = 0, end = 0, unit = 0;  // `unit` is where `end` begins in `units`
    for (std::int32_t boundary = ubrk_next(breaker); boundary != UBRK_DONE; boundary = ubrk_next(breaker)) {
        for (; unit < static_cast<std::size_t>(boundary); ++end) unit += unitsOf(characters[end]);
        visit(begin, end);
        begin = end;
    }
}

std::optional<std::u16string> toUtf16(std::string_view text) {
    std::u16string units;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto character = next(text, offset);
        if (!character) return std::nullopt;
        appendUnits(units, *character);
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
