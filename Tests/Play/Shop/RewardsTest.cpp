/*
 * Checks the two places where a player claims awards: the daily award shown after login and the
 * grid of achievements. Daily award tests set the account's login day, log in with the award still
 * open and follow the claim through success, refusal or silence. Achievement tests open the grid
 * from the lobby, with scripted lists for looks and size and with the server's own tallies for
 * real claims.
 */
#include <algorithm>
#include <cmath>

#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Engine/Json/Object.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Widgets/ScrollView.h"
#include "Tests/Play/Shop/LobbyVisit.h"
#include "Tests/Support/Memory.h"

using namespace platform;

namespace {

// Has no SetUp that logs in, because each test must choose its day first.
class DailyAward : public LobbyVisit {
protected:
    // The day has to be set before the login that brings up the award. Waiting leaves the award
    // open for the test to handle.
    void enterOnDay(int day) {
        server.user().loginDay = day;
        play.loginAsGuest(Play::DailyAward::Waiting);
        settle();
    }
    // Counts the requests that reached the server, so a refused claim counts as well.
    std::size_t claims() { return sent("reciveLoginAward"); }
};

TEST_F(DailyAward, IsClaimedOnceFromTodaysCardAndDoesNotComeBack) {
    enterOnDay(3);
    play.snap("daily-award");
    // On day 3 the card before has no label, the card after names its day, and there is no way out
    // until the claim is made.
    EXPECT_FALSE(play.find("day2/txt"));
    EXPECT_EQ(play.text("day4/txt"), "Day 4");
    EXPECT_FALSE(play.find("lgAd_btBack"));
    // Neither a past nor a coming day can be claimed.
    tap("day2");
    tap("day4");
    EXPECT_EQ(claims(), 0u);

    // The first tap does not settle, so the second follows at once; together they may send one
    // claim.
    play.tap("day3");
    tap("day3");
    EXPECT_EQ(claims(), 1u);
    play.snap("daily-award-claimed");
    EXPECT_TRUE(play.shows("x5000"));
    // The day's 5,000 chips on top of 50,000.
    EXPECT_TRUE(play.shows("55,000"));
    tap("lgAd_btBack");  // the tip's mask takes this one
    EXPECT_EQ(play.text("day3/txt"), textOf("STR_LOGINREWARD_RECEIVED"));
    // With the tip gone, this second tap reaches the button and closes the award.
    tap("lgAd_btBack");
    // A trip to the settings and back enters the lobby again, which must not reopen the award.
    tap("MainScene_shezhi");
    tap("Return");
    EXPECT_FALSE(play.find("LoginAwardLayer"));
}

TEST_F(DailyAward, CanBeLeftOrTriedAgainAfterARefusal) {
    enterOnDay(1);
    // Refuses one claim only, so the second tap on the same card goes through.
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
    // The spinner does not come at once, but it is there after six seconds without a reply.
    EXPECT_FALSE(play.find("LoadingRound"));
    play.sleep(6);
    EXPECT_TRUE(play.find("LoadingRound"));
    tap("lgAd_btBack");
    EXPECT_FALSE(play.find("LoginAwardLayer"));
}

TEST_F(DailyAward, CanBeLeftWhenNoCardIsTodays) {
    // Day 8 has no card to claim, so the way out must be open from the start.
    enterOnDay(8);
    tap("lgAd_btBack");
    EXPECT_FALSE(play.find("LoginAwardLayer"));
}

class Achievements : public LobbyVisit {
protected:
    void SetUp() override { play.loginAsGuest(); }
    Widget& item(int index) {
        // Throws if the index is out of range or the child is no Widget, so a grid that was not
        // filled fails the test here.
        return dynamic_cast<Widget&>(*play.node("Achi_ScrollView").children().at(index));
    }
    Vec2 centerOf(int index) { return item(index).boxInWorld().center(); }
};

TEST_F(Achievements, LookAsFarAlongAsTheyAre) {
    // The entries cover, in order: already claimed, partly done, ready to claim, beyond the
    // condition, a condition of zero, not begun, and an id and award type unlike the rest.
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
        // A hidden text counts as empty, which is how the claimed and the claimable item look.
        // Only the claimable one, at index 2, takes taps, and only the claimed one, at index 0, is
        // dimmed.
        EXPECT_EQ(text->isVisible() ? text->shownText() : "", progress[index]);
        EXPECT_EQ(item(index).isEnabled(), index == 2);
        EXPECT_EQ(item(index).isBright(), index != 0);
    }
    // At 30 of 100 the missing 70 percent is taken from 62, the height of 72 less a margin of 10,
    // which gives 43.4.
    EXPECT_FLOAT_EQ(item(1).find("Completed")->size().height, (72 - 10) * 0.7f);
    EXPECT_EQ(item(3).find("UnCompleted")->size().height, 72);
    EXPECT_EQ(item(4).find("GetCompleted")->opacity(), 255);
    // Nothing done of five gives 102, or 40 percent of full opacity, while zero of zero above
    // counts as full.
    EXPECT_EQ(item(5).find("GetCompleted")->opacity(), 102);
    // Two items share a row: index 2 sits below index 0 and 120 lower than the row of index 1.
    EXPECT_EQ(item(2).position().x, item(0).position().x);
    EXPECT_EQ(item(2).position().y, item(1).position().y - 120);
}

TEST_F(Achievements, ATapClaimsAndADragOnlyScrolls) {
    // One hand played is enough to make the item at index 1 claimable.
    server.user().tallies[practice::Tally::HandsPlayed] = 1;
    tap("MainScene_rongyao");
    play.snap("achievements");
    // The drag starts on the claimable item, so a drag mistaken for a tap would send a claim.
    play.dragFrom(centerOf(1), {0, 40});
    settle();
    EXPECT_EQ(sent("player_achieve/2"), 0u);
    auto& view = widget<ScrollView>("Achi_ScrollView");
    // The grid comes to rest on a whole row of 120. The remainder is signed, so stopping slightly
    // short, as at 119.95, gives -0.05 and passes too.
    EXPECT_NEAR(std::remainder(view.hiddenAtEnd(), 120), 0, 0.1);

    // The drag has moved the grid, so item 1 is brought back into view before the tap.
    view.jumpToStart();
    play.tapAt(centerOf(1));
    settle();
    play.answerBox("You received 500 chips.");
    EXPECT_TRUE(play.shows("50,500"));
    EXPECT_FALSE(item(1).isBright());
}

// As many achievements as a list keeps, each described by as many characters as show, in ideographs that
// differ from row to row and in Thai: the grid builds the rows in view and a view more, and those that the
// swipes bring into view; the memory that the open grid holds stays small. What a frame costs is measured by
// the benchmark: here deciphering the line of 7 MB takes most of it.
TEST_F(Achievements, AThousandOfTheLongestBuildTheRowsThatComeIntoView) {
    constexpr int kEntries = static_cast<int>(wire::kMostEntries);
    // 64 MiB for the open grid.
    constexpr std::ptrdiff_t kMostGrowth = std::ptrdiff_t{64} << 20;
    constexpr float kRowStep = 120;
    const struct {
        const char* script;
        char32_t first;
        char32_t characters;
    } kScripts[] = {{"ideographs", U'\u4E00', 20'000}, {"Thai", U'\u0E01', 46}};
    for (const auto& [script, first, characters] : kScripts) {
        Json::Value list(Json::arrayValue);
        for (int index = 0; index < kEntries; ++index) {
            std::string text;
            // Each row goes on where the last one stopped and starts over after the script's last
            // character. With 46 Thai characters that means U+0E01 to U+0E2E, over and over.
            for (std::size_t i = 0; i < kLongestMessage; ++i)
                utf8::append(text, first + (index * kLongestMessage + i) % characters);
            // Ids run from 1001 to 1040 and repeat, so the entry at index 40 has 1001 again.
            list.append(json::object({{"id", 1001 + index % 40},
                                      {"desc", text},
                                      {"currFinish", index},
                                      {"condition", 500},
                                      {"award", 100},
                                      {"awardType", 301001}}));
        }
        server.answerNext("player_achieve/1", json::object({{"achieveList", list}}));
        // Holds the list back so that the measuring can begin between the request and its reply.
        server.withhold("player_achieve/1");
        tap("MainScene_rongyao");
        // Draws the waiting screen first, so that its cost is not counted as the grid's.
        play.draw();
        const test::Growth growth;
        server.release("player_achieve/1");  // the server's work is done here
        play.until([&] { return play.find("Achi_ScrollView"); }, "the grid");
        settle();
        play.snap(std::string("achievements-long-") + script);
        EXPECT_LT(growth.bytes(), kMostGrowth) << script;

        // Every row in view is built, and no more than a view below it; a snap may have moved back a row.
        const auto& view = widget<ScrollView>("Achi_ScrollView");
        const auto expectBuiltAsFarAsShows = [&] {
            const float shownTo = view.hiddenAtStart() + view.size().height;
            // Two items make a row, so five children count as three rows.
            const auto rows = static_cast<float>(std::ssize(view.children()) + 1) / 2;
            EXPECT_GE(rows * kRowStep, shownTo) << script;
            EXPECT_LE(rows * kRowStep, shownTo + view.size().height + 2 * kRowStep) << script;
        };
        expectBuiltAsFarAsShows();
        for (const float swipe : {150.f, 400.f, 900.f}) {
            play.drag("Achi_ScrollView", {0, swipe});
            play.sleep(2);
            expectBuiltAsFarAsShows();
        }
        // Two views down, rows beyond those of the opening must have been built.
        EXPECT_GT(view.hiddenAtStart(), 2 * view.size().height) << script;
        // The longest text must arrive whole, with nothing cut off its end.
        EXPECT_EQ(item(2).find("Achi_text_des")->shownText(), list[2]["desc"].asString()) << script;
        // Closes the grid so that the next script starts from the lobby with a new request.
        tap("Achi_btBack");
    }
}

TEST_F(Achievements, IgnoreTheAwardOfAnEarlierVisit) {
    server.user().tallies[practice::Tally::HandsPlayed] = 1;
    tap("MainScene_rongyao");
    // Holds back only the reply to the claim. The list is a request of its own, so the second
    // visit still fills while the claim hangs.
    server.withhold("player_achieve/2");
    play.tapAt(centerOf(1));
    tap("Achi_btBack");
    tap("MainScene_rongyao");
    // The award now reaches a grid that did not ask for it and must not announce it.
    server.release("player_achieve/2");
    settle();
    EXPECT_FALSE(play.shows("You received"));
}

}  // namespace
