/*
 * Plays the pok deng table through the shared table fixture and checks the nodes it shows, the
 * requests it sends and the state it leaves behind. A test reaches the table in one of two ways:
 * the practice server answers the join, or the join is withheld and a pushed snapshot puts the
 * user into a running hand. From there the tests tap controls, push further messages and read
 * layers, seats and records. Requests are compared by their body, places by world units and
 * amounts by the text on the table.
 */
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/PokDeng/PokerGameScene.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Preferences.h"
#include "Platform/Widgets/ListView.h"
#include "Tests/Play/Table/TableTest.h"

using namespace platform;
using table::room;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// No screen leads to this table, so the tests register it themselves.
class PokDengTable : public TableTest {
protected:
    // With maxPlayerNum 10 and numbers from 0, the banker's 9 is the last seat.
    static constexpr int kRoomOfSeven = 602;
    static constexpr int kEmptyRoom = 604;
    static constexpr int kBanker = 9;
    // A run of JSON members without braces, to be set into the snapshot's gameRoom. Its three
    // cards are the 3 that PublicCardLayer must hold after a restore.
    static constexpr const char* kFlop = R"("chipPools":[300,60],
        "pulbicCards":[{"suit":0,"rank":2},{"suit":1,"rank":9},{"suit":3,"rank":12}])";

    enum GameState { kDealing = 3, kBetting = 4, kSettling = 6 };

    void SetUp() override {
        TableTest::SetUp();
        screens().AddScene(PokerGameScene::createScene(), SceneId::PokDengTable);
    }

    // The kind has to be stored before the load begins, because it decides what the table does
    // about a seat on joining. The assignment inside the call also moves the fixture's roomId to
    // this room. The pause leaves time for an automatic seat request and for the seats to move.
    void enter(int id, PokerInRoomType kind) {
        TrackSystem::getInstancd()->setpoker_enter_room(kind);
        screens().CallLoadingToPokerGameSceneByRoomID(roomId = id);
        waitForTable();
        play.sleep(3);
    }

    // The practice server deals no hand at this table, so the test supplies the snapshot: the user at seat 3
    // and a player at seat 5 are in the hand, and seat 7 has folded.
    void joinMidHand(int gameState, const std::string& moreOfTheRoom) {
        // Withholding comes before the request, so that the practice server's own answer cannot
        // arrive first and the push below is the one answer to the join.
        play.server.withhold("room_pokD_join");
        play.expectRequest("room_pokD_join",
                           [&] { screens().CallLoadingToPokerGameSceneByRoomID(kEmptyRoom); });
        // moreOfTheRoom follows a comma, so it must hold at least one member and must not end in a
        // comma. Seat 3 is the user's because it carries the user's id. The curRunMoney of 200 and
        // 100 come back as the bet boards of seats 3 and 5, and playerState 3 as the Out mark on
        // seat 7.
        push("room_pokD_join",
             format(R"({"gameRoom":{"roomID":%d,"maxPlayerNum":10,"minBetMoney":100,"waitingTime":15000,
                                    "smallBlindSeat":5,"curSeat":5,"gameState":%d,%s},
                        "reconnection":{"maxBetChip":200,"card":[{"suit":0,"rank":14},{"suit":1,"rank":13}]},
                        "play_player_key":[
                            {"seatNum":3,"playerID":%d,"playerState":2,"totalMoney":800,"curRunMoney":200},
                            {"seatNum":5,"playerID":75,"playerState":2,"totalMoney":900,"curRunMoney":100},
                            {"seatNum":7,"playerID":77,"playerState":3,"totalMoney":700}]})",
                    kEmptyRoom, gameState, moreOfTheRoom.c_str(), UserInfo::getInstance()->getUserId()));
        waitForTable();
    }

    void tap(const std::string& path) {
        play.tap(path);
        play.settle();
    }

    // Whether the user sits is read before the exit is chosen, since only a seated user gets the
    // question that bt_yes answers. The visit has ended once TipInfo is gone, so another enter()
    // may follow.
    void leave() {
        const bool isAsked = table::userIsSeated();
        choose("Exit");
        if (isAsked) play.tap("bt_yes");
        play.waitGone("TipInfo");
        play.settle();
    }

    // The seat must be empty: tapping it opens the buy-in, whose bt_sit sends the request. The
    // pause lets the seats finish turning before a test measures them.
    void buyInAt(int number) {
        play.tap(seat(number));
        play.settle();
        play.expectRequest("room_pokD_sit_down", [&] { play.tap("bt_sit"); });
        play.sleep(3);
    }

    // Seats are children of UserLayer tagged from 2053, so the banker at 9 has tag 2062. The child
    // is dereferenced unchecked and must exist.
    Node& seatNode(int number) { return *play.node("UserLayer").childByTag(2053 + number); }
    // Hands out the protocol's own record and not a copy, so that what a test sets here is what
    // the table reads at the next push.
    static TablePalyerInfo& record(int number) { return *table::protocol().GetPokDUserInfoBySeverID(number); }
};

TEST_F(PokDengTable, TheKindOfEntryChoosesTheSeat) {
    enter(kEmptyRoom, PokerInRoomType::Visitor);
    EXPECT_THAT(play.server.received("room_pokD_sit_down"), IsEmpty());
    leave();

    enter(kEmptyRoom, PokerInRoomType::Player);
    // The number -1 names no seat: a player's entry asks to sit without choosing where.
    EXPECT_EQ(play.server.received("room_pokD_sit_down").back().body["seat"], -1);
    leave();

    enter(kEmptyRoom, PokerInRoomType::Banker);
    // The banker's own node is hidden but keeps its place. Both heights are 40 above those of a
    // seated player's table: 558.78 against 518.78 at the top, and 181.95 against 141.95 at the
    // bottom.
    EXPECT_EQ(room().ownSeat, kBanker);
    EXPECT_FALSE(seatNode(kBanker).isVisible());
    EXPECT_NEAR(seatNode(kBanker).position().y, 558.78, 0.1);
    EXPECT_NEAR(seatNode(0).position().y, 181.95, 0.1);
}

// Whichever seat the user takes comes to the bottom place at (568, 141.95), first 3 and then 5,
// while the banker stays at the top on the same x of 568.
TEST_F(PokDengTable, ThePlayersTurnRoundTheBanker) {
    enter(kEmptyRoom, PokerInRoomType::Visitor);
    EXPECT_EQ(play.text("TipInfo"), "Room 604 · Bets 100-100K");
    buyInAt(3);
    EXPECT_NEAR((seatNode(3).position() - Vec2{568, 141.95f}).length(), 0, 0.1);
    EXPECT_NEAR((seatNode(0).position() - Vec2{953.9f, 463.42f}).length(), 0, 0.1);
    EXPECT_NEAR((seatNode(kBanker).position() - Vec2{568, 518.78f}).length(), 0, 0.1);

    choose("SitUp");
    play.expectRequest("room_pokD_stand_up", [&] { play.tap("bt_yes"); });
    play.settle();
    buyInAt(5);
    EXPECT_NEAR((seatNode(5).position() - Vec2{568, 141.95f}).length(), 0, 0.1);
}

TEST_F(PokDengTable, ShowsChipValuesAndHistoryButNoActions) {
    enter(kRoomOfSeven, PokerInRoomType::Player);
    play.snap("pok-deng");
    EXPECT_EQ(play.text("B_Bet7"), "10K");
    for (const char* hidden : {"B_Fold", "B_Raise_Panel", "Button_take", "book_bg"})
        EXPECT_FALSE(play.find(hidden)) << hidden;
    // The chip buttons show values here but do not bet, so a tap on one must send nothing.
    play.tap("B_Bet3");
    EXPECT_THAT(betsSent(), IsEmpty());

    play.tap("B_history");
    play.snap("pok-deng-history");
    play.tap("B_history");
    play.tap("Panel_1");
    play.tap("Panel_1");
    EXPECT_FALSE(play.find("Panel_1"));
}

// The pushes of a hand fill only the hold'em records, so the test writes the pok deng ones.
TEST_F(PokDengTable, PlaysAHandFromItsOwnRecords) {
    enter(kEmptyRoom, PokerInRoomType::Visitor);
    // The players get ids 71, 72 and 75.
    for (const int number : {1, 2, 5}) {
        push("room_pokD_sit_down",
             format(R"({"play_player_key":{"seatNum":%d,"playerID":%d,"totalMoney":900}})", number,
                    70 + number));
    }
    // Just these two are in the hand, so two cards each make the 4 in CardLayer and seat 5 gets
    // none. It is also why seat 2 has no ring although curSeat names it.
    for (const int number : {1, 2}) record(number).setm_playerState(PlayerState::InHand);

    push("room_game_start", R"({"banker":1,"minBet":100,"smallSeat":2,"bigSeat":1,"curSeat":2})");
    untilConfirmed(kDeal);
    play.sleep(1);
    EXPECT_EQ(countIn("CardLayer"), 4);
    EXPECT_EQ(countIn("DLayer"), 0);
    EXPECT_FALSE(hasRing(2));

    // The pushed 50 comes on top of what seat 2 already has on the table, so its board reads 100
    // and not 50.
    record(2).setm_CurBetNum(50);
    push("room_bet_chip", R"({"seat":2,"chip":50,"nextseat":5})");
    play.sleep(1);
    EXPECT_EQ(betBoard(2), 100);
    EXPECT_TRUE(hasRing(5));  // only a seat that waits gets one

    push("room_chip_pools", R"({"chipPools":[150,50]})");
    untilConfirmed(kPots);
    EXPECT_THAT(pots(), ElementsAre(150, 50));

    // The record is written before the push because the final stack is read from it: $1100 is this
    // total, while the push names the winning seat and the shares of 150 and 50.
    record(1).setm_totalMoney(1100);
    record(1).setm_WinChip(100);
    push("room_game_over", R"({"seatwinchip":[{"playerSeat":[1],"chip":150},{"playerSeat":[1],"chip":50}]})");
    play.wait(seat(1) + "/WinInfo");
    untilConfirmed(kHandOver);
    EXPECT_EQ(stack(1), "$1100");
}

TEST_F(PokDengTable, JoiningDuringTheDealGoesOnWithTheSecondCards) {
    joinMidHand(kDealing, R"("chipPools":[])");
    // The two players in the hand have one card each at once, and the deal then adds the second
    // round to make 4.
    EXPECT_EQ(countIn("CardLayer"), 2);
    untilConfirmed(kDeal);
    EXPECT_EQ(countIn("CardLayer"), 4);
}

TEST_F(PokDengTable, JoiningDuringTheBettingRestoresTheHand) {
    joinMidHand(kBetting, kFlop);
    play.settle();
    play.snap("pok-deng-restored");
    EXPECT_THAT(pots(), ElementsAre(300, 60));
    EXPECT_EQ(countIn("PublicCardLayer"), 3);
    // Two cards each for seats 3 and 5; the folded seat 7 has none.
    EXPECT_EQ(countIn("CardLayer"), 4);
    EXPECT_EQ(betBoard(3), 200);
    EXPECT_EQ(betBoard(5), 100);
    EXPECT_TRUE(play.find(seat(7) + "/Out"));
    EXPECT_NEAR((seatNode(3).position() - Vec2{568, 141.95f}).length(), 0, 0.1);
    EXPECT_FALSE(play.shows("Game Data Error"));
}

TEST_F(PokDengTable, JoiningDuringThePayOutShowsAClearedTable) {
    joinMidHand(kSettling, kFlop);
    play.sleep(5);
    for (const char* layer : {"PublicChipLayer", "PublicCardLayer", "CardLayer"})
        EXPECT_EQ(countIn(layer), 0) << layer;
    // The table still confirms the end of a hand it did not see. Counting, rather than looking for
    // one, also catches a second confirmation.
    EXPECT_EQ(std::ranges::count_if(play.server.received("room_game_ready"),
                                    [](const auto& ready) { return ready.body["confirm"] == kHandOver; }),
              1);
}

TEST_F(PokDengTable, ADropAfterTheHandRaisesTheLevel) {
    joinMidHand(kBetting, kFlop);
    UserInfo& user = *UserInfo::getInstance();
    // With 90 of 100, the pushed 500 passes the limit. The level is read before the push, as it
    // changes on this same shared user.
    user.setCurExp(90);
    user.setMaxExp(100);
    const int level = user.getLv();
    push("room_game_over",
         format(R"({"dropResult":{"uid":%d,"exp":500,"needExp":200,"item":-1,"award":300}})", user.getUid()));
    play.wait("#2008");
    EXPECT_EQ(user.getLv(), level + 1);
}

// All of these find the table by themselves, and the running screen id is that of the hold'em table.
TEST_F(PokDengTable, ChatVoicePopUpsAndTheShopFindThisTable) {
    enter(kRoomOfSeven, PokerInRoomType::Player);
    const std::string own = seat(room().ownSeat);
    // Takes seat 0, or seat 1 when the user sits at 0; the assertion makes sure that somebody is
    // there to chat with.
    const int other = room().ownSeat == 0 ? 1 : 0;
    ASSERT_TRUE(record(other).getm_MarkHaveUser());
    push("room_chat",
         format(R"({"suceess":true,"uid":%d,"type":2,"msg":"Hello"})", record(other).getm_playerID()));
    EXPECT_TRUE(play.find(seat(other) + "/MsgPanel"));

    play.java().setMicrophone(std::string(200'000, '\x20'));
    play.hold("B_Speak", 3);
    play.wait(own + "/MsgPanel");
    play.sleep(6);

    tap(seat(other));
    play.snap("pok-deng-card");
    EXPECT_EQ(play.text("Diban/Name"), record(other).getm_playerName());
    play.tap("B_Interaction_3");
    // The item has to be seen in flight first; otherwise the later count of 0 would also hold if
    // nothing had been thrown.
    play.until([&] { return countIn("PublicFalshLayer") > 0; }, "the thrown item");
    play.sleep(5);
    EXPECT_EQ(countIn("PublicFalshLayer"), 0);

    tap(seat(other));
    tap("Button_Give");
    tap("B_Interaction_1");
    play.sleep(3);
    expectServersStacks();

    tap("B_Task");
    EXPECT_TRUE(play.find("Reward_Get"));
    play.tapAt({100, 400});
    play.settle();

    const std::int64_t chips = UserInfo::getInstance()->getChipCnt();
    tap("B_Mall");
    play.settle();
    // Goes through the first item of the list to its button and taps the button's centre in the
    // world, so that it is certain which item is bought.
    play.tapAt(dynamic_cast<ListView&>(play.node("shop_GoodList"))
                   .item(0)
                   ->find("bt_itembuy")
                   ->boxInWorld()
                   .center());
    play.settle();
    tap("bt_goumai");
    EXPECT_GT(UserInfo::getInstance()->getChipCnt(), chips);
}

TEST_F(PokDengTable, LeavesTheHoldemTableAsItWas) {
    // The pok deng visit comes first on purpose: anything it left in shared state would show in
    // the hold'em hand played afterwards, which must have its usual 9 seats.
    enter(kRoomOfSeven, PokerInRoomType::Player);
    leave();
    EXPECT_EQ(preferences::getInt("Game_RoomId"), -1);

    open(callersAt({0, 1}));
    joinAndSit(3);
    callDown();
    EXPECT_EQ(countIn("UserLayer"), 9);
    expectServersStacks();
}

}  // namespace
