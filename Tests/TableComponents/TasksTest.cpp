/*
 * Fills the four task rows of the shared protocol object, opens the task pop-up and follows its
 * rows through countdown, claim and replacement. Opening and filling are separate steps: ShowLayer
 * brings up the pop-up, which stays busy until UpdatePanels tells it that the list is there.
 * Claims are read from the packages that the stage collects. The last test covers the badge on the
 * task button, which needs no pop-up.
 */
#include "Classes/Public/Screen/Busy.h"
#include "Classes/TableComponents/TaskLayer.h"
#include "Platform/Widgets/Text.h"
#include "Tests/TableComponents/TableStage.h"

using namespace platform;
using namespace test;

namespace {

class Tasks : public TableStage {
protected:
    // The rows cover a count that is short of its goal, a count that has reached it, a timed task
    // with 300 - 175 = 125 seconds to go, and one that is 100 seconds overdue. The pop-up already
    // exists at this point, but it hasn't been shown.
    Tasks() {
        assign(0, 11, 3, 10);
        assign(1, 12, 10, 10);
        assign(2, 13, 175, 300, "300");
        assign(3, 23, 700, 600, "600");
    }

    // Replaces the whole row, so nothing of an earlier task stays behind. A task with a time text
    // is a timed one, and its numbers are then seconds.
    void assign(int row, int id, int done, int goal, const std::string& time = {}) {
        using State = TaskTabelInfo::State;
        *protocol.Gettasktabel(row) = {id,
                                       "Task " + std::to_string(id),
                                       time,
                                       500,
                                       done,
                                       goal,
                                       0,
                                       true,
                                       time.empty() ? State::Counted : State::Timed};
    }
    // The user sits on seat 0, so a count of 1 means sitting alone. Seats are only marked as taken
    // and never freed, so a later call can add players but not remove them.
    void seatPlayers(int count) {
        room.ownSeat = 0;
        for (int seat = 0; seat < count; ++seat) protocol.GetUserInfoBySeverID(seat)->setm_MarkHaveUser(true);
    }
    void openWithList() {
        popUp->ShowLayer();
        popUp->UpdatePanels();
        stepSeconds(0.5);
    }
    static std::string path(int row, const char* widget) {
        return "Panel_0" + std::to_string(row + 1) + "/" + widget;
    }
    std::string progress(int row) const { return text(path(row, "Reward_Progress")); }
    bool claimable(int row) const { return table->find<Widget>(path(row, "Reward_Get"))->isEnabled(); }

    TaskLayer* popUp = add(TaskLayer::create());
};

TEST_F(Tasks, ACountdownRunsOnlyInCompanyAndThenLightsItsButton) {
    seatPlayers(1);
    openWithList();
    // Alone at the table the clock stands still: 125 seconds still show as 02:05. The overdue row
    // shows 00:00 and not a negative time.
    stepSeconds(3);
    EXPECT_THAT((std::vector{progress(0), progress(1), progress(2), progress(3)}),
                testing::ElementsAre("3/10", "10/10", "02:05", "00:00"));
    EXPECT_THAT((std::vector{claimable(0), claimable(1), claimable(2), claimable(3)}),
                testing::ElementsAre(false, true, false, true));

    seatPlayers(2);
    // The button has to stay dark as long as a second is left on the display, hence the checks on
    // both sides of zero.
    stepSeconds(125);
    EXPECT_EQ(progress(2), "00:01");
    EXPECT_FALSE(claimable(2));
    stepSeconds(1);
    EXPECT_EQ(progress(2), "00:00");
    EXPECT_TRUE(claimable(2));
}

TEST_F(Tasks, NothingCanBeClaimedWhileAReopenedPopUpWaitsForItsList) {
    seatPlayers(2);
    openWithList();
    tap("Close");
    EXPECT_EQ(table->badgeRefreshes, 1);
    stepSeconds(0.4);
    popUp->ShowLayer();
    // UpdatePanels isn't called after reopening, so even row 1, whose count is complete, must not
    // send a claim.
    stepSeconds(3);
    EXPECT_TRUE(isBusy(table->find("I_BG")));
    EXPECT_FALSE(claimable(2));
    tap(path(1, "Reward_Get"));
    EXPECT_TRUE(takeSent("player_task").empty());
}

TEST_F(Tasks, AClaimIsSentOnceAndTheNextTaskTakesTheRow) {
    seatPlayers(2);
    openWithList();
    tap(path(1, "Reward_Get"));
    tap(path(1, "Reward_Get"));
    const auto sent = takeSent("player_task");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["taskID"], 12);
    EXPECT_THAT(sounds.take(), testing::ElementsAre("Sound/sfx_game_missionchip.ogg"));

    assign(1, 33, 0, 600, "600");
    // The row's data is new at once, but the row goes on showing the claimed task for a while:
    // Task 12 is still there after 0.2 seconds and gone after 2.7. The second call passes one more
    // than the last row's index and must not disturb this.
    popUp->UpdatePanels(1);
    popUp->UpdatePanels(TaskTabelInfo::kRowCount);
    stepSeconds(0.2);
    EXPECT_EQ(text(path(1, "Reward_Info")), "Task 12");
    stepSeconds(2.5);
    EXPECT_EQ(text(path(1, "Reward_Info")), "Task 33");
    EXPECT_EQ(table->find<Widget>(path(1, "Reward_Icon"))->picture(), "Png/TaskLayer/TaskLayer_C.png");
    // Of the 600 seconds two whole ones have gone by since the new task was assigned.
    EXPECT_EQ(progress(1), "09:58");
}

TEST_F(Tasks, AnEmptyListSaysSo) {
    for (int row = 0; row < TaskTabelInfo::kRowCount; ++row) *protocol.Gettasktabel(row) = {};
    openWithList();
    EXPECT_TRUE(shows("NoTasks"));
    EXPECT_FALSE(shows(path(0, "Reward_Get")));
}

TEST_F(Tasks, TheBadgeShowsOnlyWhileAnAwardWaits) {
    const auto button = make<Widget>(), badge = make<Widget>();
    badge->addChild(make<Text>(), 0, "NewTaskNumber");
    button->addChild(badge, 0, "NewTask");
    table->addChild(button, 0, "B_Task");
    // A negative number of finished tasks counts as none, and with none the badge turns
    // transparent.
    for (const auto& [finished, caption, opacity] :
         {std::tuple{2, "2", kOpaque}, {0, "0", 0}, {-1, "0", 0}}) {
        room.finishQry = finished;
        showTaskBadge(table);
        EXPECT_EQ(text("NewTaskNumber"), caption);
        EXPECT_EQ(badge->opacity(), opacity);
    }
}

}  // namespace
