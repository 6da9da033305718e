/*
 * Checks how plain records turn raw strings and counters into cards, dates, times and decisions.
 * Each test fills a record by hand and reads it back through its getters, with no fixture or
 * connection. The rating test also sets the platform clock, and the leader board tests load the
 * text file before they ask for dates.
 */
#include <gtest/gtest.h>

#include "Classes/Client/Records/MessageData.h"
#include "Classes/Client/Records/RankData.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Platform/Base/Clock.h"

namespace {

TEST(BestHand, SplitsCodesOfBothLengths) {
    const auto cardsOf = [](const char* text) {
        PlayStatistics statistics;
        statistics.setBestCard(text);
        std::string cards;
        // Slots -1 and 5 lie outside the hand and give empty text, hence the comma at each end. In
        // these strings a code with 1 as its second character takes three characters: 314121322210
        // splits into 314, 12, 13, 22 and 210.
        for (int index = -1; index <= 5; ++index) cards += statistics.getCard(index) + ",";
        return cards;
    };
    EXPECT_EQ(cardsOf("314121322210"), ",314,12,13,22,210,,");
    EXPECT_EQ(cardsOf("0213243509"), ",02,13,24,35,09,,");
    EXPECT_EQ(cardsOf("314313312311"), ",314,313,312,311,,,");
    EXPECT_EQ(cardsOf("314313312"), ",,,,,,,");
}

TEST(RatingPrompt, NeedsEnoughPlayOrTime) {
    // The low 32 bits are 0x7ffffff0, 16 ms below the sign change of an int, so install time and
    // clock can lie on either side of it. The age must still come out right up to the limit of
    // 79'200'000 ms, which is 22 hours.
    constexpr std::int64_t kJustBeforeTheWrap = (std::int64_t{400} << 32) + 0x7fff'fff0;
    UserInfo user;
    user.setInstallTime(static_cast<int>(kJustBeforeTheWrap));
    const auto asks = [&](int games, int logins, std::int64_t ageMs) {
        user.setGames(games);
        user.setLogins(logins);
        platform::clock::set(kJustBeforeTheWrap + ageMs);
        return user.IsShowGooglePlayHomePage();
    };
    EXPECT_FALSE(asks(49, 4, 79'199'999));
    EXPECT_FALSE(asks(14, 5, 0));
    EXPECT_TRUE(asks(50, 0, 0));
    EXPECT_TRUE(asks(15, 5, 0));
    EXPECT_TRUE(asks(0, 0, 79'200'000));
    user.setGooglePlayCommentAward(true);
    EXPECT_FALSE(asks(50, 5, 79'200'000));
}

TEST(LeaderBoard, KnowsYesterday) {
    XmlText::getInstance()->loadXmlTextFile();
    const std::pair<const char*, const char*> cases[] = {{"1 Mar 2016", "Feb 29"},  {"01 Mar 2016", "Feb 29"},
                                                         {"1 Mar 2100", "Feb 28"},  {"1 Jan 2015", "Dec 31"},
                                                         {"15 Jan 2015", "Jan 14"}, {"1 Mar", ""}};
    for (const auto& [date, yesterday] : cases) {
        EXPECT_EQ(RankData{.time = std::string(date) + " 10:00:00 GMT"}.getYesterdayDate(), yesterday)
            << date;
    }
}

TEST(LeaderBoard, ClockRunsOnPastMidnight) {
    XmlText::getInstance()->loadXmlTextFile();
    RankData board{.time = "7 Mar 2015 23:59:50 GMT"};
    // The seconds add up over the calls: 23:59:50 becomes 23:59:55, then 24:00:00, while the date
    // stays on the 7th.
    board.setLastTime(5);
    EXPECT_EQ(board.getTime(), "23:59");
    board.setLastTime(5);
    EXPECT_EQ(board.getTime(), "24:00");
    EXPECT_EQ(board.getDate(), "Mar 7");
    EXPECT_EQ(board.getDateNumber(), "03.7");
}

TEST(Mail, ReadsItsDateAndItems) {
    MessageData::MessageListItem mail{.time = "2015-03-07 12:30:00", .items = "5:2;broken;6:1"};
    EXPECT_EQ(mail.getTimeString(), "12:30:00");
    EXPECT_EQ(mail.getDateMonth(), 3);
    EXPECT_EQ(mail.getDateDay(), 7);
    EXPECT_EQ(mail.getDateString(), "Mar 07th");
    std::vector<MessageData::MessageItem> items;
    mail.getItemInfo(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].itemId, 6);

    // Month 13 is out of range: the month falls back to 1 and the date string to the raw text.
    mail.time = "2015-13-07";
    EXPECT_EQ(mail.getTimeString(), "");
    EXPECT_EQ(mail.getDateMonth(), 1);
    EXPECT_EQ(mail.getDateString(), "2015-13-07");
}

}  // namespace
