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
