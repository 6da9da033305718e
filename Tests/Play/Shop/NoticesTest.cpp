/*
 * Opens announcements and activities from the lobby's list and checks what they show, how they
 * close and how they cope with long, empty, numerous or late replies. A test queues or withholds a
 * reply on the practice server before it opens an entry. What is on screen then tells whether
 * anything has leaked from one opening into the next.
 */
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Engine/Json/Object.h"
#include "Classes/Public/Screen/Lists.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/ListView.h"
#include "Tests/Play/Shop/LobbyVisit.h"

using namespace platform;

namespace {

class Notices : public LobbyVisit {
protected:
    void SetUp() override { play.loginAsGuest(); }

    // The announcements come first in the lobby's list, then the activities.
    void openNews(int index) {
        // Taps the point where the entry is drawn, so the entry has to be in view.
        play.tapAt(widget<ListView>("activity_list").item(index)->boxInWorld().center());
        settle();
    }
};

TEST_F(Notices, ALongAnnouncementCanBeReadToItsEndAndClosedFromThere) {
    std::string text;
    // 600 words of five characters make 3,000, more than the view can show at once.
    for (int word = 0; word < 600; ++word) text += "word ";
    answerNext("notice_list", R"({"list": [{"title": "Long", "context": ")" + text + R"("}]})");
    openNews(0);
    tap("Notice_txtItem");
    auto& view = widget<ScrollView>("Notice_scrollDetail");
    // If the text did fit, the jump to the end would prove nothing about scrolling.
    ASSERT_FALSE(view.contentFits());
    view.jumpToEnd();
    // The text's lower edge meets that of the view within one unit: no line is cut off and no gap
    // is left.
    EXPECT_NEAR(view.find("detailTxt")->boxInWorld().bottom(), view.boxInWorld().bottom(), 1);

    tap("Notice_btBack");
    // Going back leads to the list, from where the announcement opens again and can be closed
    // directly.
    tap("Notice_txtItem");
    tap("Notice_btClose");
    EXPECT_FALSE(play.find("Notice_sprBj"));
    openNews(0);
    // One request for each of the two openings; going back to the list asked for nothing.
    EXPECT_EQ(sent("notice_list"), 2u);
    tap("Notice_txtItem");
    // The panel was closed once before, and nothing of that may leave it translucent now.
    EXPECT_EQ(play.node("Notice_sprBj").opacity(), kOpaque);
}

TEST_F(Notices, AnEmptyListSaysSoAndDoesNotSpoilTheNext) {
    answerNext("notice_list", R"({"list": []})");
    openNews(0);
    EXPECT_TRUE(play.shows(textOf("STR_ANNOUNCEMENT_EMPTY")));
    tap("Notice_btClose");
    // The empty reply was for one request only, so this opening gets the server's own list.
    openNews(0);
    play.snap("announcements");
    EXPECT_TRUE(play.shows("How hands rank"));
}

// As many announcements as a list keeps: the rows in view and a view more are built, then those that the
// swipes bring into view, and a row far down opens its own announcement.
TEST_F(Notices, AThousandBuildTheRowsThatComeIntoView) {
    constexpr int kEntries = static_cast<int>(wire::kMostEntries);
    Json::Value list(Json::arrayValue);
    for (int index = 0; index < kEntries; ++index)
        list.append(
            json::object({{"title", format("Notice %d", index)}, {"context", format("Text %d", index)}}));
    server.answerNext("notice_list", json::object({{"list", list}}));
    openNews(0);
    auto& rows = widget<ListView>("Notice_listView");
    const float step = rowStep(&rows);
    // Compares the height of the built rows with the lower edge of the view, counted from the
    // start of the list. With a view of 400 and a step of 100, an unscrolled list may have 4 to 10
    // rows: 400 to fill the view, then at most 400 for a further view and 200 for two spare rows.
    const auto expectBuiltAsFarAsShows = [&] {
        const float shownTo = rows.hiddenAtStart() + rows.size().height;
        EXPECT_GE(rows.itemCount() * step, shownTo);
        EXPECT_LE(rows.itemCount() * step, shownTo + rows.size().height + 2 * step);
    };
    expectBuiltAsFarAsShows();
    for (const float swipe : {150.f, 400.f, 900.f, 900.f}) {
        play.drag("Notice_listView", {0, swipe});
        play.sleep(2);
        expectBuiltAsFarAsShows();
    }
    // Far enough down that rows must have been added since the opening.
    ASSERT_GT(rows.hiddenAtStart(), 2 * rows.size().height);
    // Counts the rows built so far, not the thousand entries. It is read before the jump, so it
    // names a row that exists whatever the jump adds.
    const int last = rows.itemCount() - 1;
    rows.jumpToEnd();
    play.tapAt(rows.item(last)->boxInWorld().center());
    settle();
    EXPECT_EQ(play.text("detailTxt"), format("Text %d", last));
}

TEST_F(Notices, AnActivityShowsNothingOfTheOneBeforeAndALateReplyDoesNotReopenIt) {
    openNews(1);
    EXPECT_EQ(play.text("txtTitle_active"), "Seven days of gifts");
    play.snap("activity");
    EXPECT_TRUE(play.find("iconLogo"));
    tap("btClose_active");

    // Keeps the second activity open without its details, so that anything shown could only come
    // from the first.
    server.withhold("activity_details");
    openNews(2);
    EXPECT_EQ(server.received("activity_details").back().body["activityId"], 2);
    for (const char* part : {"txtTitle_active", "iconLogo", "detailTxt"})
        EXPECT_FALSE(play.find(part)) << part;
    tap("btClose_active");
    // The reply now meets a closed panel and must not bring it back.
    server.release("activity_details");
    settle();
    EXPECT_FALSE(play.find("sprBg_active"));

    openNews(2);
    EXPECT_EQ(play.text("txtTitle_active"), "Collect the pieces");
}

}  // namespace
