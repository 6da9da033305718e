#include "Platform/Widgets/ListView.h"
#include "Tests/Play/Shop/LobbyVisit.h"

using namespace platform;

namespace {

class Notices : public LobbyVisit {
protected:
    void SetUp() override { play.loginAsGuest(); }

    // The announcements come first in the lobby's list, then the activities.
    void openNews(int index) {
        play.tapAt(widget<ListView>("activity_list").item(index)->boxInWorld().center());
        settle();
    }
};

TEST_F(Notices, ALongAnnouncementCanBeReadToItsEndAndClosedFromThere) {
    std::string text;
    for (int word = 0; word < 600; ++word) text += "word ";
    answerNext("notice_list", R"({"list": [{"title": "Long", "context": ")" + text + R"("}]})");
    openNews(0);
    tap("Notice_txtItem");
    auto& view = widget<ScrollView>("Notice_scrollDetail");
    ASSERT_FALSE(view.contentFits());
    view.jumpToEnd();
    EXPECT_NEAR(view.find("detailTxt")->boxInWorld().bottom(), view.boxInWorld().bottom(), 1);

    tap("Notice_btBack");
    tap("Notice_txtItem");
    tap("Notice_btClose");
    EXPECT_FALSE(play.find("Notice_sprBj"));
    openNews(0);
    EXPECT_EQ(sent("notice_list"), 2u);
    tap("Notice_txtItem");
    EXPECT_EQ(play.node("Notice_sprBj").opacity(), kOpaque);
}

TEST_F(Notices, AnEmptyListSaysSoAndDoesNotSpoilTheNext) {
    answerNext("notice_list", R"({"list": []})");
    openNews(0);
    EXPECT_TRUE(play.shows(textOf("STR_ANNOUNCEMENT_EMPTY")));
    tap("Notice_btClose");
    openNews(0);
    play.snap("announcements");
    EXPECT_TRUE(play.shows("How hands rank"));
}

TEST_F(Notices, AnActivityShowsNothingOfTheOneBeforeAndALateReplyDoesNotReopenIt) {
    openNews(1);
    EXPECT_EQ(play.text("txtTitle_active"), "Seven days of gifts");
    play.snap("activity");
    EXPECT_TRUE(play.find("iconLogo"));
    tap("btClose_active");

    server.withhold("activity_details");
    openNews(2);
    EXPECT_EQ(server.received("activity_details").back().body["activityId"], 2);
    for (const char* part : {"txtTitle_active", "iconLogo", "detailTxt"})
        EXPECT_FALSE(play.find(part)) << part;
    tap("btClose_active");
    server.release("activity_details");
    settle();
    EXPECT_FALSE(play.find("sprBg_active"));

    openNews(2);
    EXPECT_EQ(play.text("txtTitle_active"), "Collect the pieces");
}

}  // namespace
