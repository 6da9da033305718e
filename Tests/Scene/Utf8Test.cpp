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
