/*
 * Pins the exact texts that helpers make from amounts, times and formats, which inputs the checks
 * accept, and what the phrase store keeps for each user. The larger tables pair an input with its
 * result, so a new case is one more row. Bad formats and unknown keys show up in a shared list of
 * missing resources instead of as exceptions.
 */
#include <gmock/gmock.h>

#include "Classes/Engine/CurrentUser.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"

using namespace localTools;
using namespace platform;

namespace {

TEST(Amounts, ShortTextsCutOffTheirTenths) {
    // Cutting instead of rounding keeps 999'999 at $999.9K, where rounding would show 1000K.
    const std::pair<std::int64_t, const char*> cases[] = {{-5, "0"},
                                                          {9999, "$9999"},
                                                          {10'100, "$10K"},
                                                          {12'345, "$12.3K"},
                                                          {999'999, "$999.9K"},
                                                          {1'000'000, "$1M"},
                                                          {999'999'999, "$999.9M"},
                                                          {5'500'000'000, "$5.5B"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(ToChipString(amount, true), text);
    EXPECT_EQ(ToChipString(INT64_MAX), "9223372036.8B");
    // Only positive numbers get their thousands grouped.
    EXPECT_EQ(itoStr(1'234'567) + " " + itoStr(999) + " " + itoStr(-1234), "1,234,567 999 -1234");
}

TEST(Amounts, ABuyInIsExactlyWhatItsTextShows) {
    // Thousands lose their tenths and millions keep one: 12'945 becomes 12'000, but 999'999'999
    // becomes 999'900'000.
    const std::tuple<std::int64_t, const char*, std::int64_t> cases[] = {
        {0, "0", 0},
        {9999, "9999", 9999},
        {12'945, "12K", 12'000},
        {2'100'000, "2.1M", 2'100'000},
        {999'999'999, "999.9M", 999'900'000},
        {2'099'999'999, "2B", 2'000'000'000}};
    for (const auto& [amount, text, expected] : cases) {
        // No case expects -1, so a call that leaves the value untouched fails even for amount 0.
        std::int64_t rounded = -1;
        EXPECT_EQ(ToChipSitString(amount, &rounded), text);
        EXPECT_EQ(rounded, expected);
    }
    EXPECT_EQ(ChioToPercent(5, 5, 5), 0);
}

TEST(InputChecks, MatchTheWholeText) {
    // Several rows sit at a limit: six characters pass as a password and five do not, and a good
    // address followed by a line break and more text fails.
    const std::tuple<bool (*)(const std::string&), const char*, bool> cases[] = {
        {isMailAddress, "A.b-c_@mail.co.uk", true},
        {isMailAddress, "a@Mail.com", false},
        {isMailAddress, "a@b.com\nx", false},
        {isPasswordFomatRight, "abc123", true},
        {isPasswordFomatRight, "abc12", false},
        {isPasswordFomatRight, "abc 123", false},
        {isNumberAndLetter, "", true},
        {isNumberAndLetter, "é", false},
        {isAllBlank, " \t", true},
        {isIncludeBlank, "a b", true},
        {isIncludeBlank, " ab ", false},
        {isIncludeBlank, "  ", false}};
    for (const auto& [check, text, passes] : cases) EXPECT_EQ(check(text), passes) << text;
    // A regular expression matcher that recurses for each character could run out of stack on
    // 65'536 of them.
    EXPECT_TRUE(isNumberAndLetter(std::string(1 << 16, 'a')));
}

TEST(TextTools, FilterSplitAndConvert) {
    std::string text = "a中b";
    EXPECT_TRUE(filterZh(text));
    EXPECT_EQ(text, "ab");
    EXPECT_THAT(split("a;;b;", ";"), testing::ElementsAre("a", "", "b", ""));
    EXPECT_EQ(gb23122utf8("\xD6\xD0"), "中");
    // Minutes are rounded up: 3661 seconds are 61 minutes and 1 second, hence 62.
    EXPECT_EQ(s_to_t(3661) + " " + s_to_t_s(65), "62 01:05");
}

TEST(Texts, AFormatNeverReadsAnArgumentThatIsNotThere) {
    // The %n inside an argument stays plain text. 0.25 is an exact tie, which rounds to the even
    // digit, 0.2.
    EXPECT_EQ(formatChecked("%s has %'lld, %02d%% or %.1f", {"%n", 5'000'000'000, 7, 0.25}),
              "%n has 5,000,000,000, 07% or 0.2");
    EXPECT_THAT(takeMissingResources(), testing::IsEmpty());
    // Pattern and arguments do not match, so the pattern comes back unchanged and is noted; the
    // unknown key below makes the second entry.
    EXPECT_EQ(formatChecked("%s %n %d %", {3, 4}), "%s %n %d %");
    EXPECT_EQ(textOf("STR_NO_SUCH_KEY"), "");
    EXPECT_THAT(takeMissingResources(), testing::SizeIs(2));
}

TEST(UserStore, KeepsEachUsersPhrasesApart) {
    XmlText& xml = *XmlText::getInstance();
    const auto openAs = [&](int user) {
        // The id must be set before loading, since it decides whose phrases are opened.
        currentUser().id = user;
        xml.loadXmlFileFromWriteDir("quickchat.xml");
    };
    files::createFolder("1234");
    openAs(1234);
    xml.setValueForKeyFromWriteDir("QuickChat_0", "<Tom> & 中");
    xml.setValueForKeyFromWriteDir("QuickChat_1", "");
    xml.saveFileFromWriteDir();
    EXPECT_EQ(xml.getStringFromWriteDir("QuickChat_0"), "") << "saving closes the store";

    openAs(99);
    EXPECT_EQ(xml.getStringFromWriteDir("QuickChat_0"), "");
    EXPECT_FALSE(files::folderExists("99"));
    openAs(1234);
    EXPECT_EQ(xml.getStringFromWriteDir("QuickChat_0"), "<Tom> & 中");
    // A phrase stored empty comes back as one blank, unlike one that was never set.
    EXPECT_EQ(xml.getStringFromWriteDir("QuickChat_1"), " ");
}

}  // namespace
