/*
 * Plays hands on the real table screen and checks the felt, the stacks and the client's
 * confirmations. Some tests let the practice server play, with a stacked deck or scripted seats
 * set up after open and before the user sits down; others push packets of their own and so choose
 * the order and the timing of the messages. The client works through a hand in steps and answers
 * with room_game_ready, whose confirm field names the finished step; the tests wait for these
 * answers or count them.
 */
#include <set>

#include "Classes/Client/Records/NetDataSet.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/TableComponents/ChipPile.h"
#include "Tests/Play/Table/TableTest.h"

using platform::Vec2;
using table::room;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Hand = TableTest;

// Seven players, with the blinds at seats 1 and 2. Seat 5 folds before the flop; seat 1 calls and
// then bets 400 on the flop, which the other five call. The user's hearts make the flush.
TEST_F(Hand, IsShownFromTheBlindsToTheShowdownAndConfirmedStepByStep) {
    open(callersAt({0, 1, 2, 5, 6, 8}));
    play.server.stackDeck(
        roomId, {{{3, "Ah Kh"}, {0, "Qs Qd"}, {1, "2c 7d"}, {2, "9s 9c"}, {6, "3s 4d"}, {8, "Jd 5c"}},
                 "As Th 7h Kc 2h"});
    play.server.scriptSeat(roomId, 5, {{Move::Kind::Fold}});
    play.server.scriptSeat(roomId, 1, {{Move::Kind::Call}, {Move::Kind::Bet, 400}});
    joinAndSit(3);
    EXPECT_EQ(play.text("TipInfo"), "Room " + std::to_string(roomId) + " · Blinds 50/100");

    play.until([&] { return countIn("CardLayer") == 9; }, "the deal");
    play.snap("deal");
    untilOwnTurn();
    play.sleep(1);
    play.snap("preflop");
    EXPECT_NEAR((play.node(seat(3)).position() - Vec2{568, 141.95f}).length(), 0, 0.1);
    EXPECT_NEAR((play.node(seat(2)).position() - Vec2{805.99f, 182.98f}).length(), 0, 0.1);
    EXPECT_EQ(countIn("CardLayer"), 14);
    EXPECT_EQ(betBoard(1), 50);
    EXPECT_EQ(betBoard(2), 100);
    EXPECT_EQ(play.text("T_Check"), "Call 100");
    expectServersStacks();
    play.tap("B_Check");

    untilOwnTurn();
    play.sleep(3);
    play.snap("flop");
    // Six of the seven paid 100 each. The cards of seat 5, who folded, have left the card layer,
    // so 12 of 14 remain.
    EXPECT_THAT(pots(), ElementsAre(600));
    EXPECT_EQ(countIn("PublicCardLayer"), 3);
    EXPECT_EQ(countIn("CardLayer"), 12);
    EXPECT_TRUE(play.find(seat(5) + "/Out"));
    EXPECT_EQ(betBoard(1), 400);
    EXPECT_EQ(play.text("T_Check"), "Call 400");
    expectServersStacks();
    for (int street = 0; street < 3; ++street) act("B_Check");

    play.wait(seat(0) + "/ShowCard_2/Card");
    play.sleep(1);
    play.snap("showdown");
    EXPECT_EQ(play.text(seat(3) + "/longTimer/CardTypeText"), "Flush");
    EXPECT_FALSE(play.find(seat(5) + "/Card"));
    play.wait(seat(3) + "/GetChipFalsh");
    play.sleep(0.2);
    play.snap("pay-out");
    play.wait(seat(3) + "/WinInfo");
    play.sleep(1);
    play.snap("win");
    // The pot is 600 + 6 x 400 = 3,000, of which 500 were the user's own: +2500 on top of the
    // 2,000 he sat down with makes $4500.
    EXPECT_EQ(play.text(seat(3) + "/WinInfo"), "+2500");
    EXPECT_EQ(play.text(seat(0) + "/FailInfo"), "-500");
    EXPECT_EQ(stack(3), "$4500");

    untilConfirmed(kHandOver);
    play.snap("over");
    EXPECT_EQ(countIn("PublicCardLayer"), 0);
    EXPECT_EQ(confirmed(kDeal), 1);
    // One confirmation for each betting round: before the flop, the flop, the turn and the river.
    EXPECT_EQ(confirmed(kPots), 4);
    EXPECT_EQ(confirmed(kHandOver), 1);
    EXPECT_EQ(play.server.illegalActions(), 0);
}

TEST_F(Hand, SidePotsArePaidFirstAndASplitPotGoesToBothWinners) {
    practice::TableSetup setup;
    setup.seats = 5;
    setup.computers = {{1, 500, Style::AlwaysAllIn, ""},
                       {2, 1200, Style::AlwaysAllIn, ""},
                       {4, 9000, Style::AlwaysCalls, ""}};
    open(setup);
    play.server.stackDeck(roomId,
                          {{{1, "As Ad"}, {2, "Ks Kd"}, {3, "Kh Kc"}, {4, "Qs Qd"}}, "2c 7d 9h Js 3c"});
    joinAndSit(3);
    act("B_All_In");

    play.until([&] { return countIn("PublicCardLayer") == 5; }, "the public cards");
    play.sleep(2);
    play.snap("side-pots");
    // The four are in for 500, 1,200, 2,000 and 2,000: 4 x 500 = 2,000 in the main pot, 3 x 700 =
    // 2,100 in the next and 2 x 800 = 1,600 in the last.
    EXPECT_THAT(pots(), ElementsAre(2000, 2100, 1600));
    // The last pot is paid first, to the user alone, whose kings beat the queens; seat 1 must
    // still show 0 then.
    play.until([&] { return stack(3) != "0"; }, "the first pot");
    play.snap("five-showdown");
    EXPECT_EQ(stack(3), "$1600");
    EXPECT_EQ(stack(1), "0");
    // By the time the main pot reaches the aces of seat 1, the 2,100 has been split between the
    // two pairs of kings: 1,600 + 1,050 = 2,650 for the user and 1,050 for seat 2.
    play.until([&] { return stack(1) != "0"; }, "the main pot");
    EXPECT_EQ(stack(3), "$2650");
    EXPECT_EQ(stack(2), "$1050");
    EXPECT_EQ(stack(1), "$2000");
    callDown();
    expectServersStacks();
}

TEST_F(Hand, AfterEveryHandAtALiveTableTheStacksAreTheServers) {
    play.tap("playPanel");
    waitForTable();
    roomId = play.server.userRoom();
    for (int hand = 0; hand < 6; ++hand) {
        callDown();
        expectServersStacks();
    }
    EXPECT_EQ(play.server.illegalActions(), 0);
}

TEST_F(Hand, ComesBackWholeAfterALostLink) {
    practice::TableSetup setup = callersAt({0, 1, 5});
    setup.computers.push_back({2, 300, Style::AlwaysAllIn, ""});
    open(setup);
    play.server.scriptSeat(roomId, 5, {{Move::Kind::Fold}});
    // Seat 2 goes all in over the first call of seat 1, so a second call is needed before the
    // flop. Then come 200 on the flop and 250 on the turn, the bet that stands when the link is
    // lost.
    play.server.scriptSeat(
        roomId, 1, {{Move::Kind::Call}, {Move::Kind::Call}, {Move::Kind::Bet, 200}, {Move::Kind::Bet, 250}});
    joinAndSit(3);
    while (untilOwnTurn(), room().publicCardCount < 4) play.tap("B_Check");

    reconnect();
    // No chip may be in flight: the felt has to stand complete when the table is back, with two
    // cards for each of the four still in and none for seat 5.
    EXPECT_EQ(countIn("FalshLayer"), 0);
    EXPECT_EQ(countIn("PublicCardLayer"), 4);
    EXPECT_EQ(countIn("CardLayer"), 8);
    EXPECT_EQ(pots(), server().pots);
    // The main pot holds what the 300 of seat 2 could match, the second what the others bet beyond
    // it on the flop.
    EXPECT_EQ(pots().size(), 2u);
    EXPECT_EQ(betBoard(1), 250);
    EXPECT_TRUE(play.find(seat(5) + "/Out"));
    EXPECT_EQ(play.node(seat(2) + "/AllIn").opacity(), platform::kOpaque);
    EXPECT_NEAR((play.node(seat(3)).position() - Vec2{568, 141.95f}).length(), 0, 0.1);
    expectServersStacks();
    play.sleep(1);
    play.snap("restored");

    callDown();
    expectServersStacks();
    EXPECT_EQ(play.server.illegalActions(), 0);
}

// The hand goes on while the table loads: the small blind (0) folds to the big blind (1), and the server
// gives back the 50 of the big blind that nobody matched before the table is shown. No message says so; the
// stack that the table shows holds them.
TEST_F(Hand, ChipsGivenBackWhileTheTableLoadsAreInTheStackThatItShows) {
    open(callersAt({}));
    // Rewrites the snapshot that answers the join, and lets it and the other packages through by
    // returning true.
    play.server.filterOutgoing([](practice::Received& package) {
        if (package.name != "room_join_room") return true;
        Json::Value& room = package.body["gameRoom"];
        room["gameState"] = 4;  // betting
        room["curBankerSeat"] = room["smallBlindSeat"] = room["curSeat"] = 0;
        room["bigBlindSeat"] = 1;
        package.body["play_player_key"] = json::parse(R"([
            {"seatNum":0,"playerID":70,"totalMoney":4950,"curRunMoney":50,"playerState":2},
            {"seatNum":1,"playerID":71,"totalMoney":4900,"curRunMoney":100,"playerState":2}])")
                                              .value();
        return true;
    });
    config().setsitDown_auto(false);
    screens().CallLoadingToGameSceneByRoomID(roomId);
    // The two pushes have to arrive after the join and before the table is shown: this wait sees
    // to the first, the assertion on the loading screen to the second.
    play.until([&] { return !play.server.received("room_join").empty(); }, "the join");
    play.server.push("room_fold_poker", json::parse(R"({"seat":0,"nextseat":-1})").value());
    play.server.push("room_chip_pools", json::parse(R"({"chipPools":[100]})").value());
    play.until([&] { return room().chipPoolCount == 1; }, "the pots");
    ASSERT_TRUE(isRunningScreen(SceneId::Loading)) << "the pots came after the table was shown";
    play.wait("ButtonLayer");
    play.settle();
    EXPECT_EQ(stack(0), "$4950");
    // Of the 150 that were bet the pot took 100, so 50 go back: 4,900 + 50.
    EXPECT_EQ(stack(1), "$4950");
    EXPECT_EQ(pots(), std::vector<std::int64_t>{100});
    EXPECT_EQ(betBoard(1), 0);
}

// The user watches seat 3 bet 2,673, all in, and comes back to the table after a while: seat 3 has gone, and
// the snapshot names the blinds of a new hand, seat 0 with 2,500 behind his 100 and seat 5 with 2,661 behind
// his. Seat 5 folds, and nothing is paid to him: the old bet stands no more.
TEST_F(Hand, ABetFromBeforeAComebackOfAPlayerWhoHasGoneCountsForNothing) {
    open(callersAt({}));
    // Tells the filter which snapshot to send: the first names seat 3 with his 2,673, the second
    // leaves him out.
    int joins = 0;
    play.server.filterOutgoing([&joins](practice::Received& package) {
        if (package.name != "room_join_room") return true;
        Json::Value& room = package.body["gameRoom"];
        room["gameState"] = 4;  // betting
        room["curBankerSeat"] = 3;
        room["smallBlindSeat"] = 0;
        room["bigBlindSeat"] = room["curSeat"] = 5;
        package.body["play_player_key"] = json::parse(++joins == 1 ? R"([
            {"seatNum":0,"playerID":70,"totalMoney":2550,"curRunMoney":50,"playerState":2},
            {"seatNum":3,"playerID":73,"totalMoney":0,"curRunMoney":2673,"playerState":4},
            {"seatNum":5,"playerID":75,"totalMoney":2661,"curRunMoney":100,"playerState":2}])"
                                                                   : R"([
            {"seatNum":0,"playerID":70,"totalMoney":2500,"curRunMoney":100,"playerState":2},
            {"seatNum":5,"playerID":75,"totalMoney":2661,"curRunMoney":100,"playerState":2}])")
                                              .value();
        return true;
    });
    joinAndWatch();
    choose("Exit");
    play.waitScreen(SceneId::RoomList);
    joinAndWatch();
    ASSERT_EQ(joins, 2);
    push("room_fold_poker", R"({"seat":5,"nextseat":-1})");
    play.settle();
    EXPECT_EQ(table::protocol().GetUserInfoBySeverID(5)->getm_totalMoney(), 2661);
    EXPECT_EQ(stack(5), "$2661");
}

// The user, the big blind (2), sees the button (3) raise to 433, leaves the room while the small blind (4) is
// to act, and comes back to watch. The small blind leaves, as the table loads or once it shows, and the
// server gives the button back the 333 that neither the small blind's 50 nor the user's own 100 matched. The
// snapshot names neither bet, but the user saw both: the felt shows the user's 100 before his old seat, and
// the stack that the table shows holds the 333.
class BetLeftBehind : public Hand, public testing::WithParamInterface<bool> {};

TEST_P(BetLeftBehind, CountsInWhatTheServerGivesBack) {
    const bool whileLoading = GetParam();
    practice::TableSetup setup;
    setup.seats = 5;
    setup.firstButton = 3;
    setup.computers = {{3, 5000, Style::AlwaysCalls, ""}, {4, 5000, Style::AlwaysCalls, ""}};
    open(setup);
    play.server.scriptSeat(roomId, 3, {{Move::Kind::Bet, 433}});
    // The stall keeps the small blind's turn open while the user leaves and comes back, so that
    // the test decides when he goes.
    play.server.scriptSeat(roomId, 4, {{Move::Kind::Stall}});
    joinAndSit(2);
    // Waits for the client as well as the server, since the raise has to be seen on the user's
    // side before he leaves.
    play.until([&] { return server().seatToAct == 4 && room().curSeat == 4; }, "the raise");
    choose("Exit");
    play.tap("bt_yes");
    play.waitScreen(SceneId::RoomList);
    ASSERT_EQ(server().seats[2].bet, 100);

    // The first visit has sent a join already, so a new one shows only as a higher count.
    const std::size_t joins = play.server.received("room_join").size();
    config().setsitDown_auto(false);
    screens().CallLoadingToGameSceneByRoomID(roomId);
    play.until([&] { return play.server.received("room_join").size() > joins; }, "the join");
    // Either the small blind goes while the loading screen still runs, and the returned chips are
    // in the stack from the start, or the felt first shows both remembered bets and the chips come
    // back to a table in view.
    if (whileLoading) {
        play.server.removeComputer(roomId, 4);
        play.until([&] { return room().chipPoolCount == 1; }, "the pots");
        ASSERT_TRUE(isRunningScreen(SceneId::Loading)) << "the pots came after the table was shown";
    } else {
        play.wait("ButtonLayer");
        play.settle();
        EXPECT_EQ(betBoard(2), 100);
        EXPECT_EQ(betBoard(3), 433);
        play.server.removeComputer(roomId, 4);
    }
    // The raise is cut to the user's 100, the highest bet left against it: 433 - 100 = 333 go
    // back, so 5,000 - 100 remain.
    play.until([&] { return server().seats[3].stack == 5000 - 100; }, "the chips given back");
    play.wait("ButtonLayer");
    play.settle();
    EXPECT_EQ(stack(3), "$4900");
}

INSTANTIATE_TEST_SUITE_P(WhileTheTableLoadsOrOnceItShows, BetLeftBehind, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WhileTheTableLoads" : "OnceItShows";
                         });

// The user (3) raises to 1,000; the button (0), who has 400, and the big blind (2) leave; the user gives the
// small blind (1), who has 250 left, 800, and he calls. The raise has stood all along: the round closes and
// the user is asked for nothing more.
TEST_F(Hand, AGiftThatLetsAPlayerCallARaiseAsksTheRaiserForNothing) {
    practice::TableSetup setup = callersAt({2});
    setup.computers.push_back({0, 400, Style::AlwaysCalls, ""});
    setup.computers.push_back({1, 300, Style::AlwaysCalls, ""});
    open(setup);
    joinAndSit(3);
    untilOwnTurn();
    table::protocol().HandleMsg(NET_REQ_R_BET, 1000);
    play.until([&] { return server().seatToAct == 0; }, "the raise");
    // With both gone the small blind is the only one left to answer the raise; the big blind's 100
    // stays in the pot.
    play.server.removeComputer(roomId, 2);
    play.server.removeComputer(roomId, 0);
    play.until([&] { return server().seatToAct == 1; }, "the small blind's turn");
    table::protocol().HandleMsg(NET_REQ_R_GIVE_CHIP,
                                NetDataSet{.playerID = server().seats[1].playerId, .chip = 800});
    // Waits for either outcome, so that a raiser who is asked again fails at the assertion below
    // and not by running out of time.
    play.until([&] { return server().board.size() == 3 || server().seatToAct == 3; },
               "the flop or the raiser");
    ASSERT_EQ(server().board.size(), 3u) << "the raiser is asked again";
    play.until([&] { return room().publicCardCount == 3; }, "the flop");
    play.sleep(1);
    play.snap("after-the-call");
    // 2,000 - 1,000 raised - 800 given = 200. The pot holds 1,000 from each of the two players and
    // the 100 of the big blind who left.
    EXPECT_EQ(server().seats[3].stack, 200);
    EXPECT_EQ(pots(), std::vector<std::int64_t>{2100});
    expectServersStacks();
    callDown();
    expectServersStacks();
    EXPECT_EQ(play.server.illegalActions(), 0);
}

// Blinds 50/100: A (0) raises to 3,000 and leaves; the server gives him back the 500 that neither blind can
// bring, so 2,500 of his stand, and his board comes down to them at once. E (2) gives D (1) 1,000, D raises
// to 3,000 and E calls all in for 1,500: D's bet stands highest, and the 500 of it that nobody matched goes
// back to him. A took his along.
TEST_F(Hand, ChipsGivenBackGoToTheBetThatStandsHighestThoughALeaversBetStoodAsHigh) {
    open(callersAt({}));
    joinAndWatch();
    for (const auto& [number, stack] : {std::pair{0, 5000}, std::pair{1, 2500}, std::pair{2, 2500}}) {
        push("room_site_down", R"({"play_player_key":{"seatNum":)" + std::to_string(number) +
                                   R"(,"playerID":)" + std::to_string(70 + number) + R"(,"totalMoney":)" +
                                   std::to_string(stack) + "}}");
    }
    push("room_game_start", R"({"banker":0,"minBet":100,"smallSeat":1,"bigSeat":2,"curSeat":0})");
    untilConfirmed(kDeal);
    push("room_bet_chip", R"({"seat":0,"chip":3000,"nextseat":1})");
    push("room_stand_up", R"({"seat":0,"nextseat":1})");
    push("room_giveChip", R"({"fromID":72,"fromSeat":2,"toID":71,"toSet":1,"chip":1000})");
    // The chip field is what is added, not the total: 50 + 2,950 = 3,000 for seat 1, and 100 +
    // 1,400 = 1,500 for seat 2, who has 2,500 - 100 - 1,000 = 1,400 left.
    push("room_bet_chip", R"({"seat":1,"chip":2950,"nextseat":2})");
    push("room_bet_chip", R"({"seat":2,"chip":1400,"nextseat":-1})");
    EXPECT_EQ(betBoard(0), 2500);
    EXPECT_EQ(betBoard(1), 3000);
    // 1,500 from each of three make 4,500; the next 1,000, which seats 0 and 1 both have in, make
    // 2,000. Of seat 1's 3,000 that leaves 500 over.
    push("room_chip_pools", R"({"chipPools":[4500,2000]})");
    untilConfirmed(kPots);
    play.settle();
    play.snap("tie-given-back");
    // Seat 1 had 2,500 - 50 + 1,000 - 2,950 = 500 behind, and the 500 given back make $1000.
    EXPECT_EQ(stack(1), "$1000");
    EXPECT_EQ(stack(2), "0");
    EXPECT_EQ(pots(), (std::vector<std::int64_t>{4500, 2000}));
    EXPECT_EQ(countIn("FalshLayer"), 0);
}

TEST_F(Hand, JoinedDuringTheDealGetsItsFirstTurn) {
    open(callersAt({0, 1, 2}));
    joinAndSit(3);
    play.until([&] { return room().roomState == RoomStateWord::Dealing; }, "the deal");
    screens().CallLoadingToGameSceneByRoomID(roomId);
    // The old table has to go first, or waitForTable could find it still standing.
    play.waitGone("TipInfo");
    waitForTable();
    ASSERT_EQ(room().roomState, RoomStateWord::Dealing);

    untilOwnTurn();
    EXPECT_EQ(countIn("CardLayer"), 8);
    // The deal is confirmed once over both visits, neither lost nor sent again.
    EXPECT_EQ(confirmed(kDeal), 1);
}

TEST_F(Hand, JoinedDuringThePayOutLeavesAnEmptyFelt) {
    open(callersAt({0, 1}));
    joinAndSit(3);
    act("B_Fold");
    play.until([&] { return room().roomState == RoomStateWord::HandOver; }, "the pay-out", 120);
    // Keeps the client's confirmations from the server, so that no new hand begins while the empty
    // felt is checked; they are still recorded as received.
    play.server.withhold("room_game_ready");
    const auto before = play.server.received("room_game_ready").size();
    screens().CallLoadingToGameSceneByRoomID(roomId);
    play.waitGone("TipInfo");
    waitForTable();

    EXPECT_EQ(countIn("CardLayer") + countIn("PublicCardLayer") + countIn("PublicChipLayer"), 0);
    EXPECT_FALSE(play.find("Out"));
    // The table joined late has no pay-out to show, but still has to send one confirmation of the
    // hand's end.
    EXPECT_EQ(play.server.received("room_game_ready").size(), before + 1);
    EXPECT_EQ(play.server.received("room_game_ready").back().body["confirm"], kHandOver);
}

TEST_F(Hand, ThatEndsDuringTheDealIsStillSettled) {
    open(callersAt({0, 1, 2, 4, 5, 6, 7, 8}));
    joinAndWatch();
    push("room_game_start", R"({"banker":0,"minBet":100,"smallSeat":1,"bigSeat":2,"curSeat":4})");
    // Sent without waiting for the deal, whose confirmation must then not come. The chip field
    // names the whole stack after the hand, not a sum to add.
    push("room_game_over", R"({"gameEndData":[{"seat":2,"chip":5050,"win":50}]})");
    untilConfirmed(kHandOver);
    EXPECT_EQ(stack(2), "$5050");
    EXPECT_EQ(confirmed(kDeal), 0);
}

// The street's last step still points at the seat and names the own hand, but gives nobody a turn.
TEST_F(Hand, ThatEndsWhileAStreetIsDealtStartsNoTurn) {
    open(callersAt({}));
    joinAndSit(3);
    push("room_site_down", R"({"play_player_key":{"seatNum":5,"playerID":75,"totalMoney":900}})");
    push("room_game_start", R"({"banker":3,"minBet":100,"smallSeat":3,"bigSeat":5,"curSeat":3,
                               "card":[{"suit":0,"rank":14},{"suit":1,"rank":14}]})");
    untilOwnTurn();
    push("room_chip_pools", R"({"chipPools":[200]})");
    untilConfirmed(kPots);
    play.sleep(0.5);

    push("room_next_run", R"({"curSeat":3,"pokerType":"ONE_PAIR",
                             "card":[{"suit":0,"rank":2},{"suit":1,"rank":9},{"suit":3,"rank":12}]})");
    // Sent right behind the street, so the end comes in while the three cards are still being
    // dealt.
    push("room_game_over", R"({"gameEndData":[]})");
    play.sleep(2);
    EXPECT_EQ(play.text(seat(3) + "/BinkTimer/CardTypeText"), "One pair");
    EXPECT_GT(play.node("VecLayer").children().front()->opacity(), 0);
    EXPECT_FALSE(hasRing(3));
    EXPECT_FALSE(isEnabled("B_Fold"));
}

TEST_F(Hand, ANewHandCutsThePayOutShort) {
    open(callersAt({0, 1}));
    joinAndWatch();
    const std::string start = R"({"banker":0,"minBet":100,"smallSeat":0,"bigSeat":1,"curSeat":0})";
    const std::string end = R"({"seatwinchip":[{"playerSeat":[1],"chip":200}],"gameEndData":[
        {"seat":0,"chip":4900,"win":-100,"pokerType":"HIGH_CARD","cards":[{"suit":0,"rank":2},{"suit":1,"rank":7}]},
        {"seat":1,"chip":5100,"win":100,"pokerType":"ONE_PAIR","cards":[{"suit":0,"rank":9},{"suit":1,"rank":9}]}]})";

    // While the cards are shown, while the results are, and in the last moment before the confirmation.
    for (const double seconds : {0.3, 4.4, 6.5}) {
        push("room_game_start", start);
        play.sleep(2);
        push("room_chip_pools", R"({"chipPools":[200]})");
        play.sleep(2.5);
        push("room_game_over", end);
        play.sleep(seconds);
        push("room_game_start", start);
        play.sleep(0.4);
        for (const char* trace : {"WinInfo", "FailInfo", "Winflash", "Card", "longTimer"})
            EXPECT_FALSE(play.find(trace)) << trace;
        // Long enough for the rest of the old pay-out to show itself, had it gone on.
        play.sleep(8);
        EXPECT_FALSE(play.find("WinInfo"));
        // The end that was cut short still counts: 5,100 from gameEndData, less the 100 of the new
        // big blind. As chip names a whole stack, each pass of the loop comes to the same amount.
        EXPECT_EQ(stack(1), "$5000");
        EXPECT_EQ(confirmed(kHandOver), 0);
    }
}

TEST_F(Hand, NonsenseFromTheServerStopsNoConfirmation) {
    practice::TableSetup setup = callersAt({0, 1});
    // With five seats the numbers 7, 8, 12 and 40 below name no seat.
    setup.seats = 5;
    open(setup);
    joinAndWatch();

    // The minBet still fits in a signed 64-bit integer, but twice as much does not, so sums with
    // such an amount can overflow.
    push("room_game_start",
         R"({"banker":12,"minBet":9000000000000000000,"smallSeat":12,"bigSeat":7,"curSeat":12})");
    untilConfirmed(kDeal);
    push("room_bet_chip", R"({"seat":7,"chip":100,"nextseat":12})");
    push("room_bet_chip", R"({"seat":0,"chip":9000000000000000000,"nextseat":-5})");
    push("room_chip_pools", R"({"chipPools":[100,0]})");
    untilConfirmed(kPots);
    push("room_bet_chip", R"({"seat":1,"chip":100,"nextseat":8})");
    // The felt shows eight piles for these ten pots, and the message is confirmed like any other.
    push("room_chip_pools", R"({"chipPools":[1,2,3,4,5,6,7,8,9,10]})");
    untilConfirmed(kPots, 2);
    EXPECT_EQ(countIn("PublicChipLayer"), 8);
    push("room_next_run",
         R"({"curSeat":40,"card":[{"suit":0,"rank":5},{"suit":1,"rank":15},{"suit":9,"rank":2}]})");
    // Two of the three winners have no seat, the hand's name is unknown and rank 15 is no card;
    // the stack must still come out as the 77 that chip names.
    push("room_game_over", R"({"seatwinchip":[{"playerSeat":[7,12,0],"chip":5}],
        "gameEndData":[{"seat":0,"chip":77,"win":5,"pokerType":"SIX_ACES","cards":[{"suit":0,"rank":15}]}]})");
    untilConfirmed(kHandOver);

    EXPECT_EQ(stack(0), "$77");
    EXPECT_EQ(confirmed(kPots), 2);
}

TEST_F(Hand, ExperienceThatFillsTheLevelOpensOnePopUp) {
    open(callersAt({0}));
    joinAndSit(3);
    untilOwnTurn();
    UserInfo& user = *UserInfo::getInstance();
    // 90 + 30 = 120 fills the level of 100 and leaves 20, so the pop-up shows 20 of the new 200.
    user.setCurExp(90);
    user.setMaxExp(100);
    const int level = user.getLv();
    play.server.withhold("room_game_ready");

    push("room_game_over",
         R"({"gameEndData":[],"dropResult":{"exp":30,"needExp":200,"award":500,"item":302001,"uid":)" +
             std::to_string(user.getUid()) + "}}");
    play.wait("falshitem");
    play.sleep(0.7);
    play.snap("drop");
    EXPECT_TRUE(play.shows("XP +30"));
    EXPECT_FALSE(play.find("#2008"));
    play.wait("#2008");
    EXPECT_TRUE(play.shows("20/200"));
    EXPECT_EQ(user.getLv(), level + 1);
    play.sleep(1);
    play.snap("level-up");
}

// The last players in the hand leave while its bets are gathered into a main pot and a side pot, at once or
// 0.4 s after the gathering began, or 3 s after, when it is over. Seat 0, all in, wins the main pot, and the
// side pot goes to seat 2, the last to leave of those who paid it; then seat 0 stays or leaves as well.
struct LateEnd {
    double seconds;
    bool winnerLeaves;
};

class HandEndingAtTheGathering : public TableTest, public testing::WithParamInterface<LateEnd> {
protected:
    void sitDown(int number, int stack) {
        push("room_site_down", R"({"play_player_key":{"seatNum":)" + std::to_string(number) +
                                   R"(,"playerID":)" + std::to_string(70 + number) + R"(,"totalMoney":)" +
                                   std::to_string(stack) + "}}");
    }

    void standUp(int number) {
        // Names no nextseat: it is sent once the betting is over, when nobody is to act.
        play.server.push("room_stand_up", parsed(R"({"seat":)" + std::to_string(number) + "}"));
    }

    static Json::Value parsed(const std::string& text) { return json::parse(text).value(); }

    // Of every pile: empty, with its label closed.
    void expectBareFelt(const std::string& when) {
        // The cast to a reference throws if the layer holds anything but a pile. A pile's tag is
        // 2013 plus the pot's index, so 2014 is the second pot.
        for (const platform::Ref<platform::Node>& child : play.node("PublicChipLayer").children()) {
            const auto& pile = dynamic_cast<const ChipPile&>(*child);
            EXPECT_EQ(pile.getChipPileValue(), 0) << "pot " << pile.tag() - 2013 << " " << when;
            EXPECT_FALSE(pile.getmIsShowValueText()) << "pot " << pile.tag() - 2013 << " " << when;
        }
        EXPECT_EQ(countIn("FalshLayer"), 0) << when;
    }
};

std::string nameOf(const testing::TestParamInfo<LateEnd>& info) {
    // GoogleTest allows no dot in a test's name, so 0.4 s is written in whole milliseconds:
    // After400msAndTheWinnerStays.
    return "After" + std::to_string(static_cast<int>(info.param.seconds * 1000)) + "ms" +
           (info.param.winnerLeaves ? "AndTheWinnerLeaves" : "AndTheWinnerStays");
}

TEST_P(HandEndingAtTheGathering, PaysEachPotOnceAndLeavesNoneOnTheFelt) {
    open(callersAt({}));
    joinAndWatch();
    sitDown(0, 990);
    sitDown(1, 5000);
    sitDown(2, 5000);
    push("room_game_start", R"({"banker":0,"minBet":100,"smallSeat":1,"bigSeat":2,"curSeat":0})");
    untilConfirmed(kDeal);
    // Many chips a bet, so that they take a while to gather.
    push("room_bet_chip", R"({"seat":0,"chip":990,"nextseat":1})");
    push("room_bet_chip", R"({"seat":1,"chip":2940,"nextseat":2})");
    push("room_bet_chip", R"({"seat":2,"chip":2890,"nextseat":-1})");
    // With the blinds, 50 + 2,940 and 100 + 2,890 both make 2,990 against seat 0's 990: 3 x 990 =
    // 2,970 in the main pot and 2 x 2,000 = 4,000 in the side pot.
    play.server.push("room_chip_pools", parsed(R"({"chipPools":[2970,4000]})"));
    play.until([] { return room().roomState == RoomStateWord::PotsGathered; }, "the gathering");

    play.sleep(GetParam().seconds);
    // Whether the pots are confirmed by now depends on the moment; whatever the count is, the end
    // of the hand must not raise it.
    const int potsShown = confirmed(kPots);
    standUp(1);
    standUp(2);
    play.server.push("room_game_over", parsed(R"({"seatwinchip":[{"playerSeat":[0],"chip":2970},
        {"playerSeat":[2],"chip":4000}],"gameEndData":[{"seat":0,"chip":2970,"win":1980}]})"));
    // Sent after the end of the hand, so the pay-out meets a seat that has just been emptied.
    if (GetParam().winnerLeaves) standUp(0);
    play.until([] { return room().roomState == RoomStateWord::HandOver; }, "the end of the hand");

    // Once paid, a pot stays off the felt.
    std::set<int> paid, cameBack;
    std::vector<std::string> stacksShown;
    // Runs until the end is confirmed. A pile found empty counts as paid from then on, even one
    // that has not filled yet, so a pot that arrives late is caught as well as one that returns.
    const auto watch = [&] {
        for (const platform::Ref<platform::Node>& child : play.node("PublicChipLayer").children()) {
            const auto& pile = dynamic_cast<const ChipPile&>(*child);
            const int pot = pile.tag() - 2013;
            const bool shows = pile.getChipPileValue() > 0 || pile.getmIsShowValueText();
            if (shows && paid.contains(pot)) cameBack.insert(pot);
            if (!shows) paid.insert(pot);
        }
        // Notes the label only when it changes, and only while the seat has one, as the winner may
        // have left.
        if (play.find(seat(0) + "/T_Value") && (stacksShown.empty() || stacksShown.back() != stack(0)))
            stacksShown.push_back(stack(0));
        return confirmed(kHandOver) > 0;
    };
    play.until(watch, "the confirmation of the end");
    play.sleep(3);
    EXPECT_THAT(cameBack, IsEmpty()) << "pots that came back";
    expectBareFelt("after the hand");
    EXPECT_EQ(confirmed(kPots), potsShown) << "the pots confirmed after the end of the hand";
    if (!GetParam().winnerLeaves) {
        // Seat 0 bet all of his 990 and starts from 0; the single step to $2970 shows that the
        // main pot was paid once.
        EXPECT_THAT(stacksShown, ElementsAre("0", "$2970")) << "the main pot flies to the winner";
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeMoments, HandEndingAtTheGathering,
                         testing::Values(LateEnd{0, false}, LateEnd{0, true}, LateEnd{0.4, false},
                                         LateEnd{0.4, true}, LateEnd{3, false}, LateEnd{3, true}),
                         nameOf);

}  // namespace
