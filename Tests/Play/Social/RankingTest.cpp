/*
 * Drives the ranking screen with its five tabs and checks the rows, the player's own panel and the
 * requests sent. Replies come from the practice server or from board(), which builds one of a
 * given type, length and value; it must be queued before the tap that asks for it. A board once
 * received is shown again without a request, so a test that needs a fresh reply uses a tab not yet
 * loaded. Rows are addressed as #10000 plus their index.
 */
#include <cmath>

#include "Classes/Public/Screen/Busy.h"
#include "Platform/Widgets/ListView.h"
#include "Tests/Play/Lobby/Steps.h"
#include "Tests/Play/Shop/LobbyVisit.h"

using namespace platform;

namespace {

class Boards : public LobbyVisit {
protected:
    void SetUp() override { play.loginAsGuest(); }
    void open() { tap("MainScene_paihangbang"); }
    ListView& list() { return widget<ListView>("ra_ListView"); }
    std::string pictureOf(const std::string& path) { return widget<Widget>(path).picture(); }

    // Rows are ranked from 11, and in turn have fallen by 2, stayed and risen by 2.
    static Json::Value board(int type, int rows, const Json::Value& value = 1) {
        // Two leaders only, so the third place has no name to show. The time is 30 seconds before
        // midnight, for the clock test.
        Json::Value result = *json::parse(R"({"hRank": [{"name": "Ann"}, {"name": "Bob"}],
            "base": {"rank": 7, "upRanking": -3, "time": "1 Mar 2024 23:59:30 GMT"}})");
        result["type"] = type;
        // The own panel and the rows get the same value, so one expected text serves for both.
        result["base"]["rankingData"] = value;
        for (int i = 0; i < rows; ++i) {
            Json::Value& row = result["ranks"][i];
            row["playerName"] = std::string(16, 'W');
            row["ranking"] = 11 + i;
            row["rankingData"] = value;
            row["upRanking"] = (i % 3 - 1) * 2;
            // Even rows get 0, and that is the value shown with ra_Ranking_online: the rows test
            // finds it in row 0 and not in row 1.
            row["online"] = i % 2;
        }
        return result;
    }

    // Pulling beyond the last row is what loads more. The wait lets callers count the rows once
    // the list is at rest.
    void pullPastBottom() {
        list().jumpToEnd();
        play.drag("ra_ListView", {0, 100});
        play.until([&] { return !list().isMoving(); }, "the list to rest");
    }
};

TEST_F(Boards, EveryTabShowsTheServersBoardAndAsksOnce) {
    open();
    play.snap("boards");
    for (const char* tab : {"bt_tc", "bt_er", "bt_gt", "bt_wt", "bt_in", "bt_in", "bt_er"}) {
        tap(tab);
        EXPECT_EQ(list().itemCount(), 20) << tab;
        EXPECT_TRUE(widget<Widget>(tab).isHighlighted());
        play.snap(tab);
    }
    // Five boards, five requests: opening loads bt_tc, and the later taps on bt_tc, bt_in and
    // bt_er find theirs held.
    EXPECT_EQ(sent("rank_list"), 5u);
    // Opening counts once and each change of tab once: bt_er, bt_gt, bt_wt, bt_in and bt_er again
    // make 6. Tapping the tab already shown adds nothing.
    EXPECT_EQ(tracked(play, "checkranking"), 6);
}

TEST_F(Boards, EachBoardHasItsFormatAndIcon) {
    const struct {
        const char* tab;
        Json::Value value;
        const char *text, *icon;
    } kinds[] = {
        {"MainScene_paihangbang", Json::Int64{9'876'543'210}, "9,876,543,210", "Public/Public_chouma1.png"},
        {"bt_er", 12.5, "12.50%", "Png/RankScene/Ranking_cm.png"},
        {"bt_gt", 999, "999", "Public/Public_chouma1.png"},
        {"bt_wt", 1234, "1,234", "Png/RankScene/Ranking_pjs.png"},
        {"bt_in", 3, "3.00", "Png/RankScene/Ranking_hyd.png"}};
    // The types 1 to 5 follow the order of the table. Its first entry is the lobby's button, since
    // opening the screen is what asks for the first board.
    for (int type = 1; const auto& kind : kinds) {
        server.answerNext("rank_list", board(type++, 2, kind.value));
        tap(kind.tab);
        EXPECT_EQ(play.text("ra_bmp_myselfRank"), kind.text);
        EXPECT_EQ(play.text("#10001/ra_bmp_rankData"), kind.text);
        EXPECT_EQ(pictureOf("ra_Ranking_bscm"), kind.icon);
        EXPECT_EQ(pictureOf("#10001/ra_Ranking_bs"), kind.icon);
    }
}

TEST_F(Boards, RowsShowMedalsThenRanksAndComeTwentyAtATime) {
    server.answerNext("rank_list", board(1, 45, Json::Int64{999'999'999'999'999}));
    open();
    play.snap("boards-widest");
    // Medals go by position and not by rank: row 2 has one though its ranking is 13, while row 3
    // shows 11 + 3 = 14.
    EXPECT_EQ(pictureOf("#10002/ra_Ranking_dy"), "Png/RankScene/Ranking_ds.png");
    EXPECT_EQ(play.text("#10003/ra_bmp_rank"), "14");
    EXPECT_EQ(pictureOf("#10000/ra_Ranking_ss"), "Png/RankScene/Ranking_xj.png");
    // Row 0 has fallen by 2. The text leaves out the sign and the picture tells the direction; row
    // 1 has not moved and shows no change.
    EXPECT_EQ(play.text("#10000/ra_bmp_change"), "2");
    EXPECT_FALSE(play.find("#10001/ra_bmp_change"));
    EXPECT_TRUE(play.find("#10000/ra_Ranking_online"));
    EXPECT_FALSE(play.find("#10001/ra_Ranking_online"));

    play.drag("ra_ListView", {0, 137});
    play.sleep(4);
    EXPECT_GT(list().hiddenAtStart(), 0);
    // The drag of 137 need not end on a row, so the list has to come to rest on a whole one by
    // itself.
    EXPECT_NEAR(std::remainder(list().hiddenAtStart(), list().item(0)->size().height), 0, 0.1);

    // 45 rows come as 20, 40 and 45, and one more pull adds nothing.
    for (const int rows : {40, 45, 45}) {
        pullPastBottom();
        EXPECT_EQ(list().itemCount(), rows);
    }
    tap("bt_er");
    tap("bt_tc");
    // Leaving the tab and coming back starts over with the first twenty rows at the top.
    EXPECT_EQ(list().itemCount(), 20);
    EXPECT_EQ(list().hiddenAtStart(), 0);
}

TEST_F(Boards, TheOwnPanelShowsRankLeadersAndARunningClock) {
    Json::Value unranked = board(1, 1);
    // Rank 0 stands for a player without a rank: the notice replaces the number.
    unranked["base"]["rank"] = 0;
    server.answerNext("rank_list", unranked);
    open();
    EXPECT_TRUE(play.find("noEnterRank"));
    EXPECT_FALSE(play.find("ra_bmp_myselfRanking"));

    server.answerNext("rank_list", board(2, 1));
    tap("bt_er");
    EXPECT_FALSE(play.find("noEnterRank"));
    EXPECT_EQ(play.text("ra_bmp_myselfRanking"), "7");
    EXPECT_EQ(play.text("ra_bmp_myselfChange"), "3");
    EXPECT_EQ(play.text("ra_tfield_name2"), "Bob");
    EXPECT_EQ(play.text("ra_tfield_name3"), "??????");
    // The day before 1 March 2024 is 29 February, as 2024 is a leap year.
    EXPECT_THAT(play.text("ra_bmp_yDate"), testing::EndsWith("29"));

    // 23:59:30 and 31 seconds pass midnight, which the clock writes as 24:00 and not 00:00. The
    // first board then starts again from the time in its own reply.
    play.sleep(31);
    EXPECT_EQ(play.text("ra_bmp_time"), "24:00");
    tap("bt_tc");
    EXPECT_EQ(play.text("ra_bmp_time"), "23:59");

    tap("ra_bmp_date");
    play.answerBox(textOf("STR_RANKING_GMT_EXPLAIN"));
}

TEST_F(Boards, ALateReplyARefusalOrAnEmptyBoardLeavesTheScreenUsable) {
    server.withhold("rank_list");
    open();
    tap("bt_er");
    // While the first reply is awaited, a tap on another tab sends nothing.
    EXPECT_EQ(sent("rank_list"), 1u);
    tap("bt_fanhui");
    server.release("rank_list");
    settle();
    open();
    // The reply released after the screen was left does not count as loaded: the next visit asks
    // again and its spinner goes.
    EXPECT_EQ(sent("rank_list"), 2u);
    EXPECT_FALSE(play.find(kSpinnerName));

    server.refuseNext("rank_list", "STR_REQUEST_REFUSED");
    tap("bt_er");
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    tap("bt_er");
    EXPECT_EQ(list().itemCount(), 20);

    // With 0 rows the loop in board() never runs, so the reply has no ranks member at all.
    server.answerNext("rank_list", board(3, 0));
    tap("bt_gt");
    EXPECT_TRUE(play.find("no rank"));
    EXPECT_FALSE(play.find("ra_leftRank_panel"));
    tap("bt_tc");
    EXPECT_FALSE(play.find("no rank"));
}

// A board lost on the way ends the wait as a refusal does: it claims no empty board, and its tab, tapped
// again, asks for it again.
TEST_F(Boards, ABoardLostOnTheWayIsNoEmptyOneAndIsAskedForAgain) {
    for (const std::string tab : {"bt_tc", "bt_er"}) {
        play.loseNext("rank_list");
        // The first board is asked for by opening the screen, the second by its tab on the screen
        // still open from the first round.
        play.expectRequest("rank_list", [&] { tab == "bt_tc" ? open() : tap(tab); });
        play.answerBox(textOf("STR_REQUEST_REFUSED"));
        play.snap("board-lost-" + tab);
        EXPECT_FALSE(play.find("no rank")) << tab;
        EXPECT_FALSE(play.find("ra_ListView")) << tab;
        play.expectRequest("rank_list", [&] { tap(tab); });
        settle();
        EXPECT_EQ(list().itemCount(), 20) << tab;
        EXPECT_FALSE(play.find("no rank")) << tab;
    }
}

}  // namespace
