/*
 * Checks how seats are taken, left and laid out at the hold'em table, and what each step asks of
 * the server. Each test opens a table with computer players at chosen seats, joins as a watcher or
 * a player, and then compares seat positions, requests and stored settings. The seat places depend
 * on whether the user sits, so a test lets the movement end before it measures.
 */
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Platform/Storage/Preferences.h"
#include "Tests/Play/Table/TableTest.h"

using platform::Vec2;
using table::room;
using testing::IsEmpty;

namespace {

class Seats : public TableTest {
protected:
    // Measures the distance between the two points, so an error in either direction counts.
    void expectAt(int number, Vec2 place) {
        EXPECT_NEAR((play.node(seat(number)).position() - place).length(), 0, 0.1) << "seat " << number;
    }
};

TEST_F(Seats, AWatcherBuysInAtAnEmptySeatAndStandsUpAgain) {
    practice::TableSetup setup = callersAt({0, 4});
    setup.seats = 5;
    open(setup);
    joinAndWatch();
    play.settle();
    play.snap("watching");
    EXPECT_EQ(countIn("UserLayer"), 5);

    play.tap(seat(2));
    play.settle();
    play.snap("buy-in");
    play.tap("bt_sit");
    untilOwnTurn();
    // The user's seat turns to the bottom, with the next number on the left and the previous one
    // on the right. After standing up the seats stay turned, and only the bottom place rises by
    // 40, from 141.95 to 181.95.
    expectAt(2, {568, 141.95f});
    expectAt(3, {141.2f, 268.99f});
    expectAt(1, {996.27f, 268.99f});
    EXPECT_FALSE(play.find("bt_sit"));
    // For a seated user, a tap on an empty seat asks for friends to invite instead of opening the
    // buy-in.
    play.expectRequest("find_frd_invate", [&] { play.tap(seat(1)); });
    play.settle();
    play.snap("invite");
    play.tapAt({20, 400});
    play.settle();

    choose("SitUp");
    play.snap("stand-up");
    play.tap("bt_yes");
    play.waitGone(seat(2) + "/T_Value");
    expectAt(2, {568, 181.95f});
    expectAt(3, {141.2f, 268.99f});
    play.settle();
    EXPECT_EQ(play.node("B_Fold").opacity(), 0);
}

// A page of friends to invite lost on the way ends the strip's wait as a refusal does.
TEST_F(Seats, AnInvitationPageLostOnTheWayEndsTheStripsWait) {
    practice::TableSetup setup = callersAt({0, 4});
    setup.seats = 5;
    open(setup);
    joinAndWatch();
    play.settle();
    play.tap(seat(2));
    play.settle();
    play.tap("bt_sit");
    untilOwnTurn();
    // The loss is arranged before the tap, because it applies to the next such request.
    play.loseNext("find_frd_invate");
    play.expectRequest("find_frd_invate", [&] { play.tap(seat(1)); });
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    EXPECT_FALSE(play.find("LoadingRound"));
}

TEST_F(Seats, StandingUpWhileTheTableTurnsLeavesAnOrdinaryEmptySeat) {
    open(callersAt({}));
    joinAndSit(6);
    // Given straight to the protocol right after sitting down, so that it arrives while the seats
    // are still turning. The seat must still end at full scale and at the height of an empty one.
    table::protocol().HandleMsg(NET_REQ_R_STAND_UP);
    play.sleep(3);
    expectAt(6, {568, 181.95f});
    EXPECT_EQ(play.node(seat(6)).scale().x, 1);
    EXPECT_TRUE(play.find(seat(6) + "/Info"));
}

TEST_F(Seats, TheAutomaticBuyInStaysWithinTheLimitsAndTheUsersChips) {
    open(callersAt({}));
    // A remembered 0 is raised to 2000, 8000 is sent unchanged and 900,000 is cut to 20,000. Each
    // round goes back to the room list, so the next join sits down anew.
    for (const auto& [remembered, sent] : {std::pair{0, 2000}, {8000, 8000}, {900'000, 20'000}}) {
        config().setmSitDown_Chip(remembered);
        joinAndSit(1);
        EXPECT_EQ(play.server.received("room_sit_down").back().body["carryBet"], sent);
        play.settle();
        choose("Exit");
        play.tap("bt_yes");
        play.waitScreen(SceneId::RoomList);
        play.settle();
    }
}

TEST_F(Seats, ASeatTakenMeanwhileIsNotAskedFor) {
    open(callersAt({2}));
    // Asks for seat 2, where a computer player already sits; the table must show the notice and
    // send no request.
    screens().CallLoadingToGameSceneByRoomIDAndSeat(roomId, 2);
    waitForTable();
    play.settle();
    EXPECT_TRUE(play.shows(textOf("STR_SITDOWN_NOTEMPTY")));
    EXPECT_THAT(play.server.received("room_sit_down"), IsEmpty());
}

TEST_F(Seats, NothingOfAVisitOutlastsIt) {
    open(callersAt({0, 1, 2, 4, 5, 6, 7, 8}));
    joinAndSit(3);
    play.sleep(0.5);
    choose("NoMc");
    EXPECT_TRUE(config().IsoneSwitchSound());
    play.until([&] { return room().roomState == RoomStateWord::Dealing; }, "the deal");
    play.tap("Menu");
    play.sleep(0.4);
    play.snap("menu");
    play.tap("Exit");
    play.sleep(0.5);
    play.tap("bt_yes");
    play.waitScreen(SceneId::RoomList);
    EXPECT_EQ(platform::preferences::getInt("Game_RoomId"), -1);
    // The exit came in the middle of the deal, so its end must not be confirmed, neither now nor
    // during the next visit.
    EXPECT_EQ(confirmed(kDeal), 0);

    practice::TableSetup small = callersAt({1, 2});
    small.seats = 5;
    open(small);
    joinAndWatch();
    // Six seconds give anything still pending from the first visit time to show up as a card, an
    // extra seat or a confirmation.
    play.sleep(6);
    EXPECT_EQ(countIn("UserLayer"), 5);
    EXPECT_EQ(countIn("CardLayer"), 0);
    EXPECT_EQ(confirmed(kDeal), 0);
    EXPECT_FALSE(config().IsoneSwitchSound());
    EXPECT_EQ(platform::preferences::getInt("Game_RoomId"), roomId);

    play.expectRequest("room_exit", [&] { choose("Exit"); });  // a watcher is not asked
    play.waitScreen(SceneId::RoomList);
}

}  // namespace
