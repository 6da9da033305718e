#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "Platform/Base/Utf8.h"
#include "Tests/Support/CutRules.h"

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

// Broken bytes are characters of their own: a cut leaves out only a whole sequence that goes on past it, or
// what shows as one character with it, and keeps every broken byte before.
TEST(Utf8, ACutKeepsBrokenBytesBeforeIt) {
    const std::string x118(118, 'x'), stray(4, '\x80');
    const struct {
        std::string text;
        std::size_t count;
        std::size_t kept;  // bytes, of firstBytesWhole and firstBytes
    } cases[] = {
        {x118 + "y" + stray, 120, 120},
        {"ab" + stray + "cd", 5, 5},
        {"ab" + stray + "cd", 7, 7},
        {"x\xC0\xAFy", 2, 2},  // an overlong slash
        {"x\xC0\xAFy", 3, 3},
        {"x\xE0\x80\xAFy", 3, 3},
        {"x\xED\xA0\x80y", 2, 2},  // an encoded surrogate
        {"x\xED\xA0\x80y", 4, 4},
        {"x\xF4\x90\x80\x80y", 4, 4},  // past U+10FFFF
        {"x\xF8\x88\x80\x80\x80y", 5, 5},
        {"\x80\xE4\xB8\xAD", 3, 1},  // a whole character after a broken byte
        {"a\xE4\xB8\xAD"
         "b",
         2, 1},
        {"a\xE4\xB8\xAD"
         "b",
         4, 4},
    };
    for (const auto& [text, count, kept] : cases) {
        EXPECT_EQ(utf8::firstBytesWhole(text, count).size(), kept)
            << testing::PrintToString(text) << " " << count;
        EXPECT_EQ(utf8::firstBytes(text, count).size(), kept) << testing::PrintToString(text) << " " << count;
    }
    // The rest of what a peer's broken bytes can hold, in full.
    for (const auto& [text, count, kept] : cases)
        EXPECT_EQ(whereCutsBreakTheRule(text), "") << testing::PrintToString(text);
    // ICU reads a sequence cut short as one character: no cut splits it.
    EXPECT_EQ(utf8::firstBytesWhole("x\xE0\xA0y", 2), "x");
}

// Random mixes of letters, marks, Thai, jamo, emoji, joiners, flags and broken bytes, and of the bytes of
// characters cut short: every cut, backspace and walk keeps the rule, as ICU states it.
TEST(Utf8, EveryCutOfRandomTextsKeepsTheRule) {
    constexpr int kTexts = 4'000;
    constexpr std::size_t kLongestPieces = 24;
    const std::vector<std::string> pieces = {
        "a",      " ",      "\r",         "\n",     "e\u0301",    "\u0301",     "\u0E01", "\u0E35",
        "\u0E48", "\u0E33", "\u1100",     "\u1161", "\u11A8",     "\uAC00",     "\u0915", "\u094D",
        "\u0937", "😀",      "\U0001F3FD", "\u200D", "\U0001F1F9", "\U0001F1ED", "\uFE0F", "\u20E3",
        "\u05D0", "\u0627", "\u4E2D",     "\x80",   "\xBF",       "\xC0",       "\xC2",   "\xE0",
        "\xED",   "\xF0",   "\xF4",       "\xF5",   "\xFF"};
    std::mt19937 random(48);
    for (int i = 0; i < kTexts; ++i) {
        std::string text;
        for (std::size_t n = random() % kLongestPieces; n > 0; --n) {
            const std::string& piece = pieces[random() % pieces.size()];
            text += random() % 8 == 0 ? piece.substr(0, 1 + random() % piece.size()) : piece;
        }
        const std::string broken = whereCutsBreakTheRule(text);
        ASSERT_EQ(broken, "") << testing::PrintToString(text);
    }
}

// A cut made while a thread's objects are destroyed, after its own iterator has gone, still finds where
// characters begin.
TEST(Utf8, ACutAfterTheThreadsIteratorIsGoneStillKeepsCharactersWhole) {
    struct CutsWhenDestroyed {
        std::string* left;
        ~CutsWhenDestroyed() { *left = utf8::withoutLastWholeCharacter("xe\u0301"); }
    };
    std::string left = "none";
    std::thread([&left] {
        // Made before the iterator, it is destroyed after it.
        thread_local CutsWhenDestroyed cuts{&left};
        EXPECT_EQ(utf8::withoutLastWholeCharacter("e\u0301"), "");
    }).join();
    EXPECT_EQ(left, "x");
}

// Unicode's own cases of where characters as a reader sees them begin, as Debian's unicode-data installs
// them: each line is a row of characters, "÷" where one begins and "×" inside one.
constexpr const char* kBreakTests = "/usr/share/unicode/auxiliary/GraphemeBreakTest.txt";

struct BreakCase {
    int line;
    std::u32string characters;
    std::vector<std::size_t> starts;  // the characters before each place marked "÷", the end included
};

std::vector<BreakCase> readBreakCases() {
    std::vector<BreakCase> cases;
    std::ifstream file(kBreakTests);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        std::istringstream fields(line.substr(0, line.find('#')));
        BreakCase read{number, {}, {}};
        for (std::string field; fields >> field;) {
            if (field == "÷") {
                read.starts.push_back(read.characters.size());
            } else if (field != "×") {
                read.characters += static_cast<char32_t>(std::stoul(field, nullptr, 16));
            }
        }
        if (!read.characters.empty()) cases.push_back(std::move(read));
    }
    return cases;
}

// The same places in bytes of the text written in UTF-8.
std::vector<std::size_t> byteStarts(const BreakCase& row) {
    std::vector<std::size_t> starts;
    std::string text;
    for (std::size_t i = 0; i <= row.characters.size(); ++i) {
        if (std::find(row.starts.begin(), row.starts.end(), i) != row.starts.end())
            starts.push_back(text.size());
        if (i < row.characters.size()) utf8::append(text, row.characters[i]);
    }
    return starts;
}

// Every cut, backspace and the end a field shows, against every case of the file: the longest start within a
// count ends at the last place marked within it, the longest end within a count begins at the first.
TEST(Utf8, EveryCutEndsWhereUnicodeSaysACharacterEnds) {
    const std::vector<BreakCase> cases = readBreakCases();
    ASSERT_EQ(cases.size(), 602u) << "Unicode's test file, from the package unicode-data, at " << kBreakTests;

    std::map<std::string, std::vector<int>> wrong;  // the lines that each way of cutting gets wrong
    const auto check = [&](const char* way, bool right, int line) {
        auto& lines = wrong[way];
        if (!right && (lines.empty() || lines.back() != line)) lines.push_back(line);
    };
    for (const BreakCase& row : cases) {
        std::string text;
        for (const char32_t character : row.characters) utf8::append(text, character);
        const std::vector<std::size_t> bytes = byteStarts(row);
        const std::vector<std::size_t>& characters = row.starts;
        const std::size_t count = row.characters.size();

        for (std::size_t n = 0; n <= text.size(); ++n) {
            const std::size_t within = *std::prev(std::upper_bound(bytes.begin(), bytes.end(), n));
            check("firstBytesWhole", utf8::firstBytesWhole(text, n) == text.substr(0, within), row.line);
        }
        for (std::size_t n = 0; n <= count; ++n) {
            const std::size_t first = *std::prev(std::upper_bound(characters.begin(), characters.end(), n));
            const std::size_t last = *std::lower_bound(characters.begin(), characters.end(), count - n);
            check("firstCharactersWhole",
                  utf8::decode(utf8::firstCharactersWhole(text, n)) == row.characters.substr(0, first),
                  row.line);
            check("lastCharactersWhole",
                  utf8::decode(utf8::lastCharactersWhole(text, n)) == row.characters.substr(last), row.line);
        }
        std::string_view left = text;
        for (auto start = bytes.rbegin() + 1; start != bytes.rend(); ++start) {
            left = utf8::withoutLastWholeCharacter(left);
            check("withoutLastWholeCharacter", left == text.substr(0, *start), row.line);
            check("endOfWholeCharacter", utf8::endOfWholeCharacter(text, *start) == *std::prev(start),
                  row.line);
        }

        std::vector<std::size_t> found{0};
        utf8::forEachWholeCharacter(row.characters, [&](std::size_t begin, std::size_t end) {
            check("forEachWholeCharacter", begin == found.back(), row.line);
            found.push_back(end);
        });
        check("forEachWholeCharacter", found == characters, row.line);
    }
    for (const auto& [way, lines] : wrong)
        EXPECT_TRUE(lines.empty()) << way << " cuts " << lines.size() << " lines wrongly: lines "
                                   << testing::PrintToString(lines);
}
