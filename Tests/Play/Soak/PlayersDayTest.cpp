/*
 * Plays a whole session through the client's own screens, from the first login by way of the
 * award, the shop and a table to logging off, and then launches the client again. The steps of Day
 * share one Play and depend on their order, since a step begins on the screen where the one before
 * it ended. The first run takes place in a forked child, so the second client inherits nothing
 * from its memory and can know the guest, the setting and the number of logins only from what was
 * stored.
 */
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Table/TableServices.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"
#include "Platform/Widgets/ListView.h"
#include "Tests/Play/Lobby/Steps.h"
#include "Tests/Play/Soak/Soak.h"

using namespace platform;
using table::room;

namespace {

// One run of the program. Every step is a touch or a key, as a player makes it.
class Day {
public:
    void logInForTheFirstTime() {
        play.waitScreen(SceneId::Login);
        play.settle();
        tap("login_bt_gl");
        tap("Bt_confirm");
        arriveAt(SceneId::Lobby);
    }

    void takeTheAward() {
        // Taken as a number before the first tap, since user() refers to the live account and
        // would already include the award later.
        const std::int64_t before = user().chips;
        tap("day1");
        play.tapAt({20, 20});  // beside the award's message
        play.settle();
        tap("lgAd_btBack");
        EXPECT_GT(user().chips, before);
        expectServersPurse();
    }

    void lookAround() {
        struct Place {
            const char* entrance;
            const char* exit;
            SceneId screen;
        };
        constexpr Place kPlaces[] = {
            {"MainScene_wanjia", "btn_back", SceneId::Profile},
            {"MainScene_haoyou", "bt_fanhui", SceneId::Friends},
            {"MainScene_youjian", "msg_bt_backMain", SceneId::Mailbox},
            {"MainScene_paihangbang", "bt_fanhui", SceneId::Rankings},
            {"MainScene_rongyao", "Achi_btBack", SceneId::Lobby},
            {"#1000/#104", "close", SceneId::Lobby},  // a head on the wall
        };
        // Each round ends in the lobby, where the next entrance is. Rows that name the lobby as
        // their screen expect no change of scene: what they open lies over it.
        for (const Place& place : kPlaces) {
            SCOPED_TRACE(place.entrance);
            tap(place.entrance);
            arriveAt(place.screen);
            tap(place.exit);
            arriveAt(SceneId::Lobby);
        }
        tapRow("activity_list", 0);
        tap("Notice_btClose");
        tapRow("activity_list", 1);
        tap("btClose_active");
    }

    void changeASetting() {
        tap("MainScene_shezhi");
        tap("Panel_4/NoBg");
        for (int pull = 0; pull < 3; ++pull) play.drag("ListSetting", {0, 250});
        play.settle();
        tap("Panel_13/Button");
        arriveAt(SceneId::Support);
        tap("Button_back");
        tap("Return");
        arriveAt(SceneId::Lobby);
    }

    void buyChips() {
        // Plain auto drops the reference and copies the account. With auto& both comparisons below
        // would set a value against itself and fail.
        const auto before = user();
        tap("MainScene_shangcheng");
        tapRow("shop_GoodList", 0, "bt_itembuy");
        tap("bt_goumai");
        tap("bt_ok");
        tap("shop_db/bt_close");
        EXPECT_GT(user().chips, before.chips);
        EXPECT_LT(user().diamonds, before.diamonds);
        expectServersPurse();
    }

    void joinARoom() {
        tap("MainScene_huanzhuo");
        arriveAt(SceneId::RoomList);
        tap("Join");
        arriveAt(SceneId::HoldemTable);
        play.until(table::userIsSeated, "a seat");
    }

    void chatAndTalk() {
        tap("B_SnsMsg");
        tap("Input");
        play.type("Good luck, all");
        play.expectRequest("room_chat", [&] { play.tap("Enter"); });
        play.until([&] { return play.shows("Good luck, all"); }, "the own words");
        play.settle();

        play.java().setMicrophone(std::string(40'000, '\x20'));
        play.expectRequest("room_chat", [&] { play.hold("B_Speak", 3); });
        // A request of the same name already went out for the typed line, so back() picks the
        // later one, which has to carry the recording in its ext.
        EXPECT_NE(play.server.received("room_chat").back().ext, "");
        play.until([&] { return !play.java().record().playedPcm.empty(); }, "the own voice");
    }

    void playHands(int count) {
        const auto played = [&] { return user().tallies[practice::Tally::HandsPlayed]; };
        const auto isOwnTurn = [] {
            return room().roomState == RoomStateWord::Betting && table::userIsToAct();
        };
        // The tally counts from before this table, so the goal is relative: with 7 hands played
        // and a count of 3 it is 10.
        const std::int64_t goal = played() + count;
        // The comma runs the wait first and drops its result; the number of hands alone decides
        // whether to go on. When the last hand ends the loop stops without a tap, otherwise it is
        // the user's turn.
        while (play.until([&] { return played() == goal || isOwnTurn(); }, "the own turn", 300),
               played() < goal) {
            play.sleep(2);
            const bool canCall = dynamic_cast<Widget&>(play.node("B_Check")).isEnabled();
            // A level-up message is tapped away first. That does not use up the turn, so the next
            // round finds it still open and acts. Where B_Check is disabled the user goes all in,
            // which keeps the hand moving.
            tap(play.find("LevelUp/Button") ? "LevelUp/Button" : canCall ? "B_Check" : "B_All_In");
        }
        EXPECT_GE(std::ssize(play.server.received("room_bet")), count);
    }

    void leaveTheTable() {
        tap("Menu");
        tap("Exit");
        tap("bt_yes");
        arriveAt(SceneId::RoomList);
        // The client's return to the list is not enough: the server, too, must have taken the user
        // out of the room.
        EXPECT_EQ(play.server.userRoom(), 0);
        tap("B_Back");
        arriveAt(SceneId::Lobby);
        expectServersPurse();
    }

    void logOff() {
        tap("MainScene_tuichu");
        play.answerBox(textOf("STR_MAIN_LOGOFF"), "bt_yes");
        arriveAt(SceneId::Login);
        EXPECT_FALSE(user().isOnline);
        // Asked at the end of the day, so that these checks speak for all the steps before them.
        EXPECT_EQ(play.server.rejectedPackages(), 0);
        EXPECT_EQ(play.server.illegalActions(), 0);
        EXPECT_THAT(takeMissingResources(), testing::IsEmpty());
    }

    // The terms are not asked for again.
    void logInAgain() {
        arriveAt(SceneId::Login);
        tap("login_bt_gl");
        arriveAt(SceneId::Lobby);
    }

    // Joins both ids of the first login request, so that a change in either shows. at(0) throws if
    // no login was sent.
    std::string guestAccount() {
        const Json::Value login = play.server.received("account_login").at(0).body;
        return login["udid"].asString() + login["anonymousid"].asString();
    }

private:
    practice::Account& user() { return play.server.user(); }

    void tap(const std::string& path) {
        play.wait(path);
        play.tap(path);
        play.settle();
    }

    // Looks for the part inside the one row, so the same name in other rows does not matter.
    // Without a part the middle of the row is tapped.
    void tapRow(const std::string& list, int row, const std::string& part = {}) {
        const Node* item = dynamic_cast<ListView&>(play.node(list)).item(row);
        play.tapAt((part.empty() ? item : item->find(part))->boxInWorld().center());
        play.settle();
    }

    void arriveAt(SceneId screen) {
        play.waitScreen(screen);
        play.settle();
        play.waitGone("LoadingRound");
    }

    // The label groups its digits, so 1,234,567 on the screen is compared as 1234567 with the
    // server's count.
    void expectServersPurse() {
        std::string shown = play.text("MainScene_choumashu");
        std::erase(shown, ',');
        EXPECT_EQ(shown, std::to_string(user().chips));
    }

    Play play;
};

TEST(PlayersDay, FromTheFirstLaunchToTheNext) {
    constexpr const char* kNote = "the guest of the first run";
    practice::privateLoopbackHost();  // the same for both runs, since the client stores it
    ASSERT_TRUE(inOwnProcess([&] {
        Day day;
        day.logInForTheFirstTime();
        day.takeTheAward();
        day.lookAround();
        day.changeASetting();
        day.buyChips();
        day.joinARoom();
        day.chatAndTalk();
        day.playHands(3);
        day.leaveTheTable();
        day.logOff();
        // The child's variables are lost when it exits, so the account travels to the parent in a
        // file.
        files::write(kNote, day.guestAccount());
    }));

    // Built only after the child has ended: the fork has to come before this process launches a
    // client of its own.
    Day next;
    next.logInAgain();
    EXPECT_EQ(next.guestAccount(), files::read(kNote));
    EXPECT_NE(next.guestAccount(), "");
    EXPECT_FALSE(config().getVibration());
    EXPECT_EQ(UserInfo::getInstance()->getLogins(), 2);
}

}  // namespace
