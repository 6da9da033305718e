#include <gtest/gtest.h>

#include "Platform/Base/Utf8.h"

using namespace platform;

TEST(Utf8, ConvertsBothWaysAndCutsBetweenCharacters) {
    const std::string text = "aé中😀";
    EXPECT_EQ(utf8::toUtf16(text), u"aé中😀");
    EXPECT_EQ(utf8::fromUtf16(u"aé中😀"), text);
    EXPECT_EQ(utf8::length(text), 4u);
    EXPECT_EQ(utf8::firstBytes(text, 5), "aé");
    EXPECT_EQ(utf8::firstCharacters(text, 3), "aé中");
}

TEST(Utf8, RefusesMalformedText) {
    for (const char* text : {"\x80", "\xE4\xB8", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3("}) {
        EXPECT_FALSE(utf8::toUtf16(text)) << testing::PrintToString(text);
    }
    EXPECT_FALSE(utf8::fromUtf16(std::u16string(1, 0xD83D)));
    EXPECT_FALSE(utf8::fromUtf16(std::u16string(2, 0xDE00)));
}

// A cut keeps what shows as one character whole, or leaves it out.
TEST(Utf8, ACutNeverSplitsWhatShowsAsOneCharacter) {
    const std::string letters(59, 'a');
    const struct {
        std::string text;
        std::size_t count;
        std::string start;
    } cases[] = {
        {letters + "😀🏽", 60, letters},  // an emoji and its skin tone
        {letters + "😀🏽", 61, letters + "😀🏽"},
        {letters + "e\u0301\u0302", 60, letters},  // a letter with two accents
        {letters + "e\u0301\u0302", 61, letters},
        {letters + "e\u0301\u0302x", 62, letters + "e\u0301\u0302"},
        {"👨\u200D👩\u200D👧", 4, ""},  // joined into one family
        {"ab🇹🇭🇯🇵", 3, "ab"},         // a flag is two letters
        {"ab🇹🇭🇯🇵", 5, "ab🇹🇭"},
        {"ก\u0E34น", 1, ""},  // a Thai vowel sign above its consonant
        {"ก\u0E34น", 2, "ก\u0E34"},
        {"\u0301abc", 1, "\u0301"},  // a stray mark at the start is a character of its own
        {"abc", 5, "abc"},
    };
    for (const auto& [text, count, start] : cases)
        EXPECT_EQ(utf8::firstCharactersWhole(text, count), start) << text << " " << count;
}

// A cut to so many bytes, the erasing of the last character and the end that a field shows keep what shows
// as one character whole.
TEST(Utf8, CutsByBytesAndFromTheEndNeverSplitWhatShowsAsOneCharacter) {
    const std::string family = "👨\u200D👩\u200D👧\u200D👦";  // 25 bytes, of which 18 are a family of three
    const std::string x116(116, 'x');
    const struct {
        std::string text;
        std::size_t count;
        std::string start;
    } byBytes[] = {
        {x116 + "🇹🇭yy", 120, x116},  // not a lone regional letter
        {x116 + "🇹🇭yy", 124, x116 + "🇹🇭"},
        {"a" + family + "b", 25, "a"},  // not a smaller family
        {"a" + family + "b", 26, "a" + family},
        {"ab\u0E19\u0E49\u0E33", 8, "ab"},  // a Thai consonant, its tone mark and SARA AM
        {"abc", 10, "abc"},
        {"a\xFF\xFF"
         "b",
         2, "a\xFF"},  // a broken byte is a character of its own
    };
    for (const auto& [text, count, start] : byBytes)
        EXPECT_EQ(utf8::firstBytesWhole(text, count), start) << text << " " << count;

    const std::pair<std::string, std::string> erased[] = {
        {"a" + family, "a"},
        {"z🇹🇭", "z"},
        {"🇹🇭🇯🇵", "🇹🇭"},
        {"ok👍🏽", "ok"},
        {"e\u0301\u0302", ""},
        {"x\u0E01\u0E35\u0E48", "x"},
        {"a", ""},
        {"", ""},
    };
    for (const auto& [text, left] : erased) EXPECT_EQ(utf8::withoutLastWholeCharacter(text), left) << text;

    EXPECT_EQ(utf8::lastCharactersWhole("ab" + family, 6), "");
    EXPECT_EQ(utf8::lastCharactersWhole("ab" + family, 7), family);
    EXPECT_EQ(utf8::lastCharactersWhole("ab" + family, 8), "b" + family);
    EXPECT_EQ(utf8::lastCharactersWhole("🇹🇭🇹🇭🇹🇭", 3), "🇹🇭");
    EXPECT_EQ(utf8::lastCharactersWhole("abc", 9), "abc");
    EXPECT_EQ(utf8::endOfWholeCharacter("🇹🇭🇯🇵", 0), 8u);
    EXPECT_EQ(utf8::endOfWholeCharacter("a" + family, 1), 26u);
}
