#include <cmath>

#include "Platform/Widgets/ScrollView.h"
#include "Tests/Play/Shop/LobbyVisit.h"

using namespace platform;

namespace {

class DailyAward : public LobbyVisit {
protected:
    void enterOnDay(int day) {
        server.user().loginDay = day;
        play.loginAsGuest(Play::DailyAward::Waiting);
        settle();
    }
    std::size_t claims() { return sent("reciveLoginAward"); }
};

TEST_F(DailyAward, IsClaimedOnceFromTodaysCardAndDoesNotComeBack) {
    enterOnDay(3);
    play.snap("daily-award");
    EXPECT_FALSE(play.find("day2/txt"));
    EXPECT_EQ(play.text("day4/txt"), "Day 4");
    EXPECT_FALSE(play.find("lgAd_btBack"));
    tap("day2");
    tap("day4");
    EXPECT_EQ(claims(), 0u);

    play.tap("day3");
    tap("day3");
    EXPECT_EQ(claims(), 1u);
    play.snap("daily-award-claimed");
    EXPECT_TRUE(play.shows("x5000"));
    EXPECT_TRUE(play.shows("55,000"));
    tap("lgAd_btBack");  // the tip's mask takes this one
    EXPECT_EQ(play.text("day3/txt"), textOf("STR_LOGINREWARD_RECEIVED"));
    tap("lgAd_btBack");
    tap("MainScene_shezhi");
    tap("Return");
    EXPECT_FALSE(play.find("LoginAwardLayer"));
}

TEST_F(DailyAward, CanBeLeftOrTriedAgainAfterARefusal) {
    enterOnDay(1);
    server.refuseNext("reciveLoginAward", "STR_AWARD_NOT_DUE");
    tap("day1");
    play.answerBox(textOf("STR_AWARD_NOT_DUE"));
    EXPECT_TRUE(play.find("lgAd_btBack"));
    tap("day1");
    EXPECT_TRUE(play.shows("x2000"));
}

TEST_F(DailyAward, ShowsASpinnerAndTheWayOutWhenNoReplyComes) {
    enterOnDay(1);
    server.withhold("reciveLoginAward");
    tap("day1");
    EXPECT_FALSE(play.find("LoadingRound"));
    play.sleep(6);
    EXPECT_TRUE(play.find("LoadingRound"));
    tap("lgAd_btBack");
    EXPECT_FALSE(play.find("LoginAwardLayer"));
}

TEST_F(DailyAward, CanBeLeftWhenNoCardIsTodays) {
    enterOnDay(8);
    tap("lgAd_btBack");
    EXPECT_FALSE(play.find("LoginAwardLayer"));
}

class Achievements : public LobbyVisit {
protected:
    void SetUp() override { play.loginAsGuest(); }
    Widget& item(int index) {
        return dynamic_cast<Widget&>(*play.node("Achi_ScrollView").children().at(index));
    }
    Vec2 centerOf(int index) { return item(index).boxInWorld().center(); }
};

TEST_F(Achievements, LookAsFarAlongAsTheyAre) {
    answerNext("player_achieve/1", R"({"achieveList": [
        {"id": 1001, "currFinish": 1, "condition": 1, "finish": true}, {"id": 1002, "currFinish": 30, "condition": 100},
        {"id": 1003, "currFinish": 100, "condition": 100}, {"id": 1004, "currFinish": 150, "condition": 100},
        {"id": 1005, "currFinish": 0, "condition": 0}, {"id": 1006, "currFinish": 0, "condition": 5},
        {"id": 9, "currFinish": 1, "condition": 5, "awardType": 9}]})");
    tap("MainScene_rongyao");
    play.snap("achievement-looks");

    const char* progress[]{"", "30/100", "", "150/100", "0/0", "0/5", "1/5"};
    for (int index = 0; index < 7; ++index) {
        const Node* text = item(index).find("Achi_bm_progress");
        EXPECT_EQ(text->isVisible() ? text->shownText() : "", progress[index]);
        EXPECT_EQ(item(index).isEnabled(), index == 2);
        EXPECT_EQ(item(index).isBright(), index != 0);
    }
    EXPECT_FLOAT_EQ(item(1).find("Completed")->size().height, (72 - 10) * 0.7f);
    EXPECT_EQ(item(3).find("UnCompleted")->size().height, 72);
    EXPECT_EQ(item(4).find("GetCompleted")->opacity(), 255);
    EXPECT_EQ(item(5).find("GetCompleted")->opacity(), 102);
    EXPECT_EQ(item(2).position().x, item(0).position().x);
    EXPECT_EQ(item(2).position().y, item(1).position().y - 120);
}

TEST_F(Achievements, ATapClaimsAndADragOnlyScrolls) {
    server.user().tallies[practice::Tally::HandsPlayed] = 1;
    tap("MainScene_rongyao");
    play.snap("achievements");
    play.dragFrom(centerOf(1), {0, 40});
    settle();
    EXPECT_EQ(sent("player_achieve/2"), 0u);
    auto& view = widget<ScrollView>("Achi_ScrollView");
    EXPECT_NEAR(std::remainder(view.hiddenAtEnd(), 120), 0, 0.1);

    view.jumpToStart();
    play.tapAt(centerOf(1));
    settle();
    play.answerBox("You received 500 chips.");
    EXPECT_TRUE(play.shows("50,500"));
    EXPECT_FALSE(item(1).isBright());
}

TEST_F(Achievements, IgnoreTheAwardOfAnEarlierVisit) {
    server.user().tallies[practice::Tally::HandsPlayed] = 1;
    tap("MainScene_rongyao");
    server.withhold("player_achieve/2");
    play.tapAt(centerOf(1));
    tap("Achi_btBack");
    tap("MainScene_rongyao");
    server.release("player_achieve/2");
    settle();
    EXPECT_FALSE(play.shows("You received"));
}

}  // namespace
