/*
 * Drives the buy-in dialog, the bet slider, the turn ring, the task panel and the friend list as a
 * player would, by taps, slides and drags on the real table screen. What the nodes then show is
 * compared with what the practice server holds or has received. A table is opened and joined
 * before a widget is touched, and chips are set before the dialog that offers them opens.
 */
#include "Classes/Client/UserInfo.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Widgets/ListView.h"
#include "Tests/Play/Table/TableTest.h"

using namespace platform;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The dialogs, the slider and the turn ring inside the real table.
class Components : public TableTest {
protected:
    // The server's account and the client's copy are set together, since no message here would
    // bring one in line with the other.
    void ownChips(std::int64_t chips) {
        play.server.user().chips = chips;
        UserInfo::getInstance()->setChipCnt(chips);
    }

    void tap(const std::string& path) {
        play.tap(path);
        play.settle();
    }

    void leaveSeated() {
        choose("Exit");
        play.answerBox(textOf("STR_TABLE_LEAVE_ROOM"), "bt_yes");
        play.waitScreen(SceneId::RoomList);
    }

    static bool isTicking() {
        return std::ranges::any_of(audio::playing(), [](const auto& sound) {
            return sound.path == "Sound/sfx_game_countdown2.ogg";
        });
    }
};

// The dialog offers from $2000 up to 10K, so the slider at 50 stands halfway: 2,000 + 8,000 / 2 =
// 6,000. The next table must start from that amount.
TEST_F(Components, TheChosenBuyInIsOfferedAgainAtTheNextTable) {
    ownChips(10'000);
    open(callersAt({}));
    joinAndWatch();
    tap(seat(2));
    EXPECT_EQ(play.text("cnt_number"), "$2000");
    play.slideTo("Slider_1", 50);
    tap("bt_sit");
    EXPECT_EQ(server().seats[2].stack, 6000);
    leaveSeated();

    open(callersAt({}));
    joinAndWatch();
    tap(seat(5));
    EXPECT_EQ(play.text("cnt_number"), "$6000");
    EXPECT_EQ(play.text("max_number"), "10K");
}

TEST_F(Components, TooFewChipsLeadToTheShopOverTheTable) {
    open(callersAt({}));
    joinAndWatch();
    ownChips(900);
    tap(seat(2));
    play.snap("short");
    tap("bt_sit");
    play.settle();
    EXPECT_TRUE(play.shows("60,000 chips"));
    EXPECT_THAT(play.server.received("room_sit_down"), IsEmpty());
}

TEST_F(Components, ATapOnTheFeltDiscardsARaiseAndTheButtonSendsIt) {
    open(callersAt({4}));
    joinAndSit(0);
    act("B_Raise");
    // At 110 the bar offers the whole stack; the tap on the felt must then drop it unsent.
    play.slideTo("BetBar", 110);
    play.snap("raise");
    EXPECT_EQ(play.text("T_Cmk_mValue"), stack(0));
    play.tapAt({400, 340});
    EXPECT_FALSE(play.find("T_Cmk_mValue"));
    EXPECT_THAT(betsSent(), IsEmpty());

    play.tap("B_Raise");
    play.slideTo("BetBar", 20);
    // Read before the second tap, which sends it; substr(1) drops the leading $, so "$300" is
    // compared as 300.
    const std::string shown = play.text("T_Cmk_mValue");
    play.tap("B_Raise");
    EXPECT_THAT(betsSent(), ElementsAre(std::stoi(shown.substr(1))));
    EXPECT_EQ(play.server.illegalActions(), 0);
}

TEST_F(Components, TheTickOfALateTurnEndsWithTheTurnOrTheVisit) {
    open(callersAt({4}));
    joinAndSit(0);
    const auto untilLate = [&] {
        untilOwnTurn();
        // waitingTime is in milliseconds, so dividing by 2000 gives half the turn in seconds: for
        // 20,000 the looks fall at 9.8 s and 10.2 s, either side of the moment when the tick
        // starts.
        play.sleep(table::room().waitingTime / 2000.0 - 0.2);
        EXPECT_FALSE(isTicking());
        play.sleep(0.4);
        EXPECT_TRUE(isTicking());
    };
    untilLate();
    play.snap("late");
    EXPECT_EQ(std::ranges::count(play.java().record().commands, java::Command::Vibrate), 1);
    play.tap("B_Check");
    EXPECT_FALSE(isTicking());

    untilLate();
    leaveSeated();
    EXPECT_FALSE(isTicking());
}

TEST_F(Components, AWonTaskIsClaimedAndATimedOneRunsOnlyInCompany) {
    open(callersAt({}));
    joinAndSit(0);
    tap("B_Task");
    const std::string countdown = "Panel_03/Reward_Progress";
    play.sleep(3);
    EXPECT_EQ(play.text(countdown), "05:00");
    play.server.seatComputer(roomId, {4, 5000, Style::AlwaysFolds, ""});
    play.sleep(4);
    // Compared as text, which follows the time because the digits are padded: "04:58" sorts before
    // "05:00".
    EXPECT_LT(play.text(countdown), "05:00");
    tap("Close");

    play.until([&] { return play.text("NewTaskNumber") == "1"; }, "the badge", 120);
    tap("B_Task");
    play.snap("task-done");
    const std::string finished = play.text("Panel_02/Reward_Info");
    const std::int64_t chips = play.server.user().chips;
    tap("Panel_02/Reward_Get");
    EXPECT_NE(play.text("Panel_02/Reward_Info"), finished);
    EXPECT_EQ(play.server.user().chips, chips + 800);
    EXPECT_EQ(play.text("NewTaskNumber"), "0");
}

TEST_F(Components, APullLoadsMoreFriendsAndAnInvitedOneJoins) {
    std::set<int>& friends = play.server.user().friends;
    // The set drops repeated ids, so the loop ends at 14 different friends; it needs one friend to
    // start from.
    for (int id = *friends.begin(); friends.size() < 14; ++id) {
        if (play.server.account(id)) friends.insert(id);
    }
    open(callersAt({}));
    joinAndSit(0);
    play.settle();
    tap(seat(3));
    const auto cards = [&] { return dynamic_cast<ListView&>(play.node("Invite/ListView")).items(); };
    ASSERT_EQ(cards().size(), 12u);

    Node* button = cards()[0]->find("Invite_Get");
    play.tapAt(button->boxInWorld().center());
    EXPECT_EQ(button->shownText(), "1:00");
    play.sleep(10);
    EXPECT_THAT(button->shownText(), testing::StartsWith("0:5"));
    EXPECT_TRUE(std::ranges::count(server().seats, button->tag(), &practice::SeatView::playerId));

    // Only two friends are missing after the first 12, so further pulls must add no one twice.
    for (int pull = 0; pull < 4; ++pull) {
        play.drag("Invite/ListView", {-500, 0});
        play.settle();
    }
    play.snap("friends");
    EXPECT_EQ(cards().size(), 14u);
}

}  // namespace
