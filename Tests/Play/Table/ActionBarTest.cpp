#include "Platform/Scene/Input.h"
#include "Tests/Play/Table/TableTest.h"

using table::room;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The button is at seat 0, so seat 3 acts first and the user, at seat 4, second.
class ActionBar : public TableTest {
protected:
    void sitBehind(const std::vector<Move>& movesOfSeat3) {
        open(callersAt({0, 1, 2, 3}));
        play.server.scriptSeat(roomId, 3, movesOfSeat3);
        joinAndSit(4);
        play.until([&] { return isEnabled("B_Check"); }, "the hand");
    }

    void untilBetsSent(std::size_t count) {
        play.until(
            [&] {
                EXPECT_FALSE(hasRing(4));
                return play.server.received("room_bet").size() + play.server.received("room_fold").size() ==
                       count;
            },
            "the preset");
    }
};

TEST_F(ActionBar, ARaiseDisarmsAnArmedCall) {
    sitBehind({{Move::Kind::Bet, 600}});
    play.tap("B_Fold");
    play.tap("B_Check");
    play.sleep(0.5);
    play.snap("armed");
    EXPECT_FALSE(isArmed("B_Fold"));
    EXPECT_TRUE(isArmed("B_Check"));

    untilOwnTurn();
    EXPECT_FALSE(isArmed("B_Check"));
    EXPECT_EQ(play.text("T_Check"), "Call 600");
    EXPECT_THAT(betsSent(), IsEmpty());
}

TEST_F(ActionBar, CallAnyCallsOnceWithoutARing) {
    sitBehind({{Move::Kind::Bet, 600}});
    EXPECT_EQ(play.text("T_Raise"), "Call any");
    play.tap("B_Raise");
    untilBetsSent(1);

    untilOwnTurn();
    EXPECT_EQ(room().publicCardCount, 3);
    EXPECT_THAT(betsSent(), ElementsAre(600));
}

TEST_F(ActionBar, CheckOrFoldChecksWhenItIsFreeAndFoldsOtherwise) {
    sitBehind({{Move::Kind::Call}, {Move::Kind::Call}, {Move::Kind::Bet, 300}});
    act("B_Check");
    for (const int cards : {3, 4}) {
        play.until([&] { return room().publicCardCount == cards && isEnabled("B_Fold"); }, "the street");
        EXPECT_EQ(play.text("T_Flod"), "Check / Fold");
        play.tap("B_Fold");
        untilBetsSent(cards - 1);
    }
    EXPECT_THAT(betsSent(), ElementsAre(100, 0));
    play.wait(seat(4) + "/Out");
    play.sleep(1);
    play.snap("folded");
}

TEST_F(ActionBar, ACallArmedForATurnDuringTheDealBecomesAnOrdinaryTurn) {
    sitBehind({{Move::Kind::Stall}});
    play.tap("B_Raise");
    push("room_bet_chip", R"({"seat":3,"chip":100,"nextseat":4})");

    untilOwnTurn();
    EXPECT_TRUE(isEnabled("B_Check"));
    EXPECT_FALSE(isArmed("B_Raise"));
}

// Seat 3, first to act, leaves while the user has Call any armed, during the deal or after it: the turn
// passes to the user, and the call is played once the cards have landed.
class ThePlayerInTurnLeaves : public ActionBar, public testing::WithParamInterface<bool> {};

TEST_P(ThePlayerInTurnLeaves, AndCallAnyIsPlayedAtTheUsersTurn) {
    const bool duringTheDeal = GetParam();
    sitBehind({{Move::Kind::Stall}});
    play.tap("B_Raise");
    ASSERT_TRUE(isArmed("B_Raise"));
    if (duringTheDeal) {
        ASSERT_EQ(room().roomState, RoomStateWord::Dealing);
    } else {
        play.until([&] { return room().roomState == RoomStateWord::Betting; }, "the betting");
    }
    play.server.removeComputer(roomId, 3);
    play.until([&] { return !betsSent().empty() || !play.server.received("room_fold").empty(); }, "a move",
               20);
    play.settle();
    EXPECT_THAT(betsSent(), ElementsAre(100));
    EXPECT_THAT(play.server.received("room_fold"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(DuringTheDealOrAfter, ThePlayerInTurnLeaves, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "DuringTheDeal" : "AfterTheDeal";
                         });

TEST_F(ActionBar, QuickRaisesAddUpToOneBet) {
    sitBehind({});
    act("B_Check");
    act("B_Raise");
    play.tap("TipInfo");  // a tap on the felt discards the slider
    EXPECT_FALSE(isArmed("B_Raise"));

    play.tap("B_Bet2");
    play.tap("B_Bet1");
    play.sleep(0.5);
    play.snap("raise");
    EXPECT_EQ(play.node("T_Raise").opacity(), 0);  // the slider shows the amount
    play.tap("B_Raise");
    EXPECT_THAT(betsSent(), ElementsAre(100, 1500));
    EXPECT_EQ(play.node("T_Raise").opacity(), platform::kOpaque);
    EXPECT_FALSE(play.find("B_Bet1"));
    EXPECT_FALSE(isEnabled("B_Fold"));
}

TEST_F(ActionBar, BetsBeyond32BitsAreSentWhole) {
    sitBehind({});
    act("B_Check");
    play.until([&] { return room().publicCardCount == 3; }, "the flop");
    room().minBetMoney = 1'000'000'000;
    for (const int number : {3, 4})
        table::protocol().GetUserInfoBySeverID(number)->setm_totalMoney(90'000'000'000);

    act("B_Bet2");
    EXPECT_EQ(play.text("B_Bet4"), "50B");
    play.tap("B_Bet1");
    play.tap("B_Raise");
    EXPECT_THAT(betsSent(), ElementsAre(100, 15'000'000'000));
}

TEST_F(ActionBar, AStackThatOnlyCoversTheCallCanFoldOrGoAllIn) {
    sitBehind({{Move::Kind::Bet, kBuyIn}});
    untilOwnTurn();
    EXPECT_FALSE(isEnabled("B_Check"));
    EXPECT_FALSE(isEnabled("B_Raise"));
    EXPECT_FALSE(play.find("B_Bet1"));
    play.tap("B_All_In");
    EXPECT_THAT(betsSent(), ElementsAre(kBuyIn));
}

TEST_F(ActionBar, RunningOutOfTimeSendsNothing) {
    sitBehind({});
    untilOwnTurn();
    play.until([&] { return !hasRing(4); }, "the time to run out");
    play.settle();
    EXPECT_FALSE(isEnabled("B_Fold"));
    EXPECT_THAT(betsSent(), IsEmpty());
    EXPECT_THAT(play.server.received("room_fold"), IsEmpty());
}

// The server takes one move a turn, and stands up a player who sends two and so lets the time run out.
TEST_F(ActionBar, ATapAsTheArmedCallIsPlayedMovesNoMore) {
    sitBehind({{Move::Kind::Call}});
    play.tap("B_Check");
    ASSERT_TRUE(isArmed("B_Check"));
    const platform::Vec2 finger = play.centerOf("B_Check");
    platform::Input::get().touch(platform::TouchPhase::Began, finger);
    play.until([&] { return room().curSeat == 4 && !table::protocol().IsAutoPlay(); }, "the armed call");
    platform::Input::get().touch(platform::TouchPhase::Ended, finger);

    play.sleep(1);
    EXPECT_THAT(betsSent(), ElementsAre(100));
    EXPECT_EQ(play.server.illegalActions(), 0);
    EXPECT_FALSE(hasRing(4));
}

// The first tap lands after the server has named the user, before the table has shown the turn, and the
// server is slow to answer.
TEST_F(ActionBar, TwoTapsAsTheTurnComesMoveOnce) {
    sitBehind({{Move::Kind::Call}});
    play.server.withhold("room_bet");
    play.until([&] { return room().curSeat == 4; }, "the turn");
    play.tap("B_Check");
    play.sleep(0.3);
    EXPECT_FALSE(hasRing(4));
    EXPECT_FALSE(isEnabled("B_Check"));
    play.tap("B_Check");

    play.server.release("room_bet");
    play.sleep(1);
    EXPECT_THAT(betsSent(), ElementsAre(100));
    EXPECT_EQ(play.server.illegalActions(), 0);
}

// Blinds 50/100, the button at seat 3 and the user at seat 0 with 2,000: he calls, two fold, the button
// raises to 1,900, both blinds go all in for 600, and the button leaves while the user is to act. The call
// button says the 500 that the server takes for the call, and pressing it leaves the user 1,400.
TEST_F(ActionBar, TheCallSaysWhatTheServerTakesOnceTheRaiserHasLeft) {
    practice::TableSetup setup;
    setup.firstButton = 3;
    setup.computers = {{1, 5000, Style::AlwaysFolds, ""},
                       {2, 5000, Style::AlwaysFolds, ""},
                       {3, 5000, Style::AlwaysCalls, ""},
                       {4, 600, Style::AlwaysAllIn, ""},
                       {5, 600, Style::AlwaysAllIn, ""}};
    open(setup);
    play.server.scriptSeat(roomId, 3, {{Move::Kind::Bet, 1900}});
    joinAndSit(0);
    act("B_Check");
    play.until([&] { return server().seatToAct == 0 && server().seats[5].bet == 600; }, "the blinds all in");
    play.server.removeComputer(roomId, 3);
    untilOwnTurn();
    play.settle();
    play.snap("call-after-the-raiser-left");
    EXPECT_EQ(play.text("T_Check"), "Call 500");
    EXPECT_TRUE(isEnabled("B_Check"));
    play.tap("B_Check");
    play.until([&] { return betsSent().size() == 2; }, "the call");
    play.settle();
    EXPECT_EQ(server().seats[0].stack, 1400);
    EXPECT_THAT(betsSent(), ElementsAre(100, 500));
    EXPECT_EQ(play.server.illegalActions(), 0);
}

// Blinds 50/100, the user on the button at seat 3 with 2,000, the small blind (1) with 500 and the big blind
// (2) all in with his blind of 100. The user gives the big blind 1,000, which waits for the next hand: All in
// moves the 500 that the small blind can still match, as the server takes it.
TEST_F(ActionBar, AllInCountsNoChipsThatCameToAPlayerAlreadyAllIn) {
    practice::TableSetup setup;
    setup.seats = 5;
    setup.firstButton = 3;
    setup.computers = {{1, 500, Style::AlwaysCalls, ""}, {2, 100, Style::AlwaysCalls, ""}};
    open(setup);
    joinAndSit(3);
    untilOwnTurn();
    play.server.giveChips(roomId, 3, 2, 1000);
    play.until([&] { return table::protocol().GetUserInfoBySeverID(2)->getm_totalMoney() == 1000; },
               "the gift");
    play.settle();
    ASSERT_EQ(server().userOffer.mostRaise, 500);
    play.tap("B_All_In");
    play.until([&] { return betsSent().size() == 1; }, "the all in");
    EXPECT_THAT(betsSent(), ElementsAre(500));
    EXPECT_EQ(play.server.illegalActions(), 0);
}

class LostStandUp : public ActionBar, public testing::WithParamInterface<bool> {};

// The server answers a stand-up with its push alone. Lost on the way, it stands the user up all the same, on
// his turn or off it: the bar goes and stays gone while the hand goes on, and the seat may be taken again.
TEST_P(LostStandUp, LeavesNoBarBehind) {
    const bool onOwnTurn = GetParam();
    sitBehind({onOwnTurn ? Move{Move::Kind::Bet, 550} : Move{Move::Kind::Stall}});
    if (onOwnTurn) untilOwnTurn();
    choose("SitUp");
    play.loseNext("room_stand_up");
    play.tap("bt_yes");
    play.waitGone(seat(4) + "/T_Value");
    play.sleep(30);
    play.snap(onOwnTurn ? "stood-up-on-turn" : "stood-up-off-turn");
    EXPECT_EQ(room().ownSeat, -1);
    EXPECT_EQ(server().userSeat, -1);
    for (const char* button : {"B_Fold", "B_Check", "B_Raise", "B_All_In"}) {
        EXPECT_EQ(play.node(button).opacity(), 0) << button;
        EXPECT_FALSE(isEnabled(button)) << button;
    }
    play.tap(seat(4));
    play.wait("bt_sit");
    play.tap("bt_sit");
    play.until([&] { return room().ownSeat == 4 && server().userSeat == 4; }, "the seat taken again");
}

INSTANTIATE_TEST_SUITE_P(OnTheOwnTurnOrOffIt, LostStandUp, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "OnTheOwnTurn" : "OffTheOwnTurn";
                         });

// The user, at seat 4 with 2,000, goes all in and loses it all to seat 3. Without chips on his account to buy
// in again the server stands him up, and that push is lost: the client stands him up all the same. With
// chips, another player who lost all and was stood up is the one whose push is lost, and the user, bought in
// again, stays seated and plays on.
class BrokeAfterTheHand : public ActionBar, public testing::WithParamInterface<bool> {};

TEST_P(BrokeAfterTheHand, StandsUpWhomTheServerStoodUpThoughThePushIsLost) {
    const bool hasChipsLeft = GetParam();
    practice::TableSetup setup = callersAt({3});
    if (hasChipsLeft) setup.computers.push_back({2, 2000, Style::AlwaysAllIn, ""});
    open(setup);
    play.server.stackDeck(roomId, {{{3, "As Ad"}, {2, "7c 2d"}, {4, "8h 3s"}}, "Ks Qd 9h 5c Jc"});
    joinAndSit(4);
    if (!hasChipsLeft) play.server.user().chips = 0;
    act("B_All_In");
    play.loseNext("room_stand_up");
    play.until([&] { return confirmed(kHandOver) > 0; }, "the end of the hand", 60);
    play.until([&] { return server().phase != practice::Phase::PayingOut; }, "the table cleared");
    play.sleep(3);
    play.snap(hasChipsLeft ? "broke-bought-in-again" : "broke-stood-up");
    EXPECT_EQ(server().userSeat, hasChipsLeft ? 4 : -1);
    EXPECT_EQ(room().ownSeat, server().userSeat);
    for (const char* button : {"B_Fold", "B_Check", "B_Raise", "B_All_In"})
        EXPECT_EQ(play.node(button).opacity(), hasChipsLeft ? platform::kOpaque : 0) << button;
    if (hasChipsLeft) {
        EXPECT_EQ(server().seats[4].stack + server().seats[4].bet, kBuyIn);
        expectServersStacks();
    } else {
        EXPECT_FALSE(play.find(seat(4) + "/T_Value"));
    }
}

INSTANTIATE_TEST_SUITE_P(WithOrWithoutChipsToBuyInAgain, BrokeAfterTheHand, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "BoughtInAgain" : "WithNoChipsLeft";
                         });

// Only the user's own stand-up is awaited: another player's, lost on the way, leaves the user seated and
// playing.
TEST_F(ActionBar, AnotherPlayersLostStandUpLeavesTheUserSeated) {
    sitBehind({{Move::Kind::Stall}});
    play.loseNext("room_stand_up");
    play.server.removeComputer(roomId, 1);
    play.settle();
    EXPECT_EQ(room().ownSeat, 4);
    EXPECT_TRUE(play.find(seat(4) + "/T_Value"));
    EXPECT_TRUE(isEnabled("B_Check"));
}

}  // namespace
