/*
 * Plays hands of poker over real links and checks what each player is told and where the chips end
 * up. Most tests stack the deck, seat their players, wait for a turn, send a bet and then take the
 * packages in the order they expect them. The blinds are 50 and 100, and the chip of a bet is what
 * the player adds, not the total in front of him. Where a hand's money is split or a player
 * leaves, the sum over accounts, stacks, bets and pots must stay the same.
 */
#include <numeric>

#include "Classes/Engine/Json/Json.h"
#include "PracticeServer/Catalogue.h"
#include "Tests/PracticeServer/Visitor.h"

namespace practice {
namespace {

using catalogue::kFirstChips;

// Lets a test compare a whole reply with a literal, so that a missing or additional member fails
// as well.
Json::Value parsed(const char* text) {
    return json::parse(text).value();
}

// In the visitors' accounts and on the table, pots and bets included.
Chips chipsOf(PracticeServer& server, int room, const std::vector<const Visitor*>& visitors) {
    const TableView view = server.table(room).value();
    Chips total = std::reduce(view.pots.begin(), view.pots.end());
    for (const SeatView& seat : view.seats) total += seat.stack + seat.bet;
    // Every visitor passed in must have logged in, as the account is looked up by the id that
    // logIn() stores.
    for (const Visitor* visitor : visitors) total += server.account(visitor->id)->chips;
    return total;
}

// The visitor in seat 0 has the button, against a computer in seat 1 that calls everything.
struct PracticeTable : testing::Test, Venue {
    // Members are initialized in the order of their declaration, so the table stands before Ann
    // connects, and she logs in last.
    PracticeTable() { ann.logIn(); }

    TableView table() { return server.table(room).value(); }
    void untilTurnOf(int seat) {
        until([&] { return table().phase == Phase::Betting && table().seatToAct == seat; });
    }
    // Leaves Ann all in with a hand that cannot win: the board gives her no pair, while the
    // computer holds aces. Her small blind of 50 and the 1,950 added here make up the whole buy-in
    // of 2,000. The hand is still running on return; the caller waits for its end.
    void sitAndLose(bool buysAgain) {
        server.stackDeck(room, {{{0, "7s 2h"}, {1, "As Ah"}}, "Kc Qd 9h 4s 3c"});
        ann.joinAndSit(room, 0, 2000, buysAgain);
        untilTurnOf(0);
        ann.notify("room_bet", {{"chip", 1950}});
    }
    Chips chipsOf(const std::vector<const Visitor*>& visitors) {
        return practice::chipsOf(server, room, visitors);
    }

    int room = server.setUpTable({.seats = 5, .computers = {{1, 5000, Style::AlwaysCalls}}});
    Visitor ann{*this};
};

TEST_F(PracticeTable, AHandFromBuyInToLeaving) {
    // The ace on the turn gives Ann three of a kind, while the computer stays at its pair of
    // kings.
    server.stackDeck(room, {{{0, "As Ah"}, {1, "Ks Kh"}}, "2c 7d 9h Ad 3c"});
    // Room -1 leaves the choice to the server, which must pick the fixture's table.
    EXPECT_EQ(ann.joinAndSit(-1, 0, 3000)["gameRoom"]["roomID"], room);
    // With two players the button posts the small blind and acts first. The cards show the coding:
    // As is suit 0, rank 14, and Ah is suit 1.
    EXPECT_EQ(ann.next("room_game_start"),
              parsed(R"({"banker":0,"smallSeat":0,"bigSeat":1,"curSeat":0,"minBet":100,
        "pokerType":"ONE_PAIR","card":[{"suit":0,"rank":14},{"suit":1,"rank":14}]})"));
    // Ann's confirmation of the start went out when the package arrived, so this bet follows it on
    // the same link. It brings her to 50 + 250 = 300, the computer adds 200 to its 100, and the
    // pot is 600.
    ann.notify("room_bet", {{"chip", 250}});
    EXPECT_EQ(ann.next("room_bet_chip"), parsed(R"({"seat":0,"chip":250,"nextseat":1})"));
    EXPECT_EQ(ann.next("room_bet_chip"), parsed(R"({"seat":1,"chip":200,"nextseat":-1})"));
    EXPECT_EQ(ann.next("room_chip_pools")["chipPools"], parsed("[600]"));
    for (const unsigned cards : {3, 1, 1}) {
        EXPECT_EQ(ann.next("room_next_run")["card"].size(), cards);
        // The computer acts first after the flop, and a check sent before Ann's turn would be
        // refused.
        untilTurnOf(0);
        ann.notify("room_bet", {{"chip", 0}});
    }

    const Json::Value over = ann.next("room_game_over");
    EXPECT_EQ(over["seatwinchip"], parsed(R"([{"playerSeat":[0],"chip":600,"betChip":600}])"));
    EXPECT_EQ(over["gameEndData"][0]["pokerType"], "THREE_OF_A_KIND");
    EXPECT_EQ(over["gameEndData"][1],
              parsed(R"({"seat":1,"chip":4700,"win":-300,"percentage":0,"pokerType":"ONE_PAIR",
        "cards":[{"suit":0,"rank":13},{"suit":1,"rank":13}]})"));
    EXPECT_EQ(over["dropResult"]["uid"], ann.id);
    EXPECT_EQ(ann.next("message")["result"]["taskID"], 2012) << "the task of winning a hand";

    ann.notify("room_exit");
    // She took 3,000 to the table and leaves with 3,300.
    EXPECT_EQ(ann.next("room_stand_up")["totalChip"], kFirstChips + 300);
    EXPECT_EQ(ann.next("room_exit_room")["seat"], -1);
    EXPECT_EQ(server.userRoom(), 0);
}

TEST_F(PracticeTable, WaitsForConfirmationsButNotForEver) {
    // Must be set before she sits down, because a package is confirmed the moment it arrives.
    ann.confirms = false;
    ann.joinAndSit(room, 0, 3000);
    ann.next("room_game_start");
    pass(5);
    EXPECT_EQ(table().phase, Phase::Dealing);
    // No confirmation is ever sent, so reaching this turn shows that the table goes on by itself
    // in the end.
    untilTurnOf(0);
    ann.notify("room_bet", {{"chip", 50}});
    ann.next("room_chip_pools");
    // 3 confirms the start of the game and 4 the pots, as in the table that Visitor::onMessage()
    // uses. The wrong number must leave the table waiting, and the right one must move it within
    // three steps.
    ann.notify("room_game_ready", {{"confirm", 3}});
    pass(2);
    EXPECT_FALSE(ann.got("room_next_run")) << "that was not the confirmation of the pots";
    ann.notify("room_game_ready", {{"confirm", 4}});
    pass(0.3);
    EXPECT_TRUE(ann.got("room_next_run"));
}

TEST_F(PracticeTable, TwoPeopleSeeOnlyTheirOwnCardsAndAnIllegalBetDisturbsNobody) {
    server.removeComputer(room, 1);
    // The board holds neither a king nor an ace, so rank 13 in a package can only come from Bob's
    // hand and rank 14 only from Ann's.
    server.stackDeck(room, {{{0, "As Ah"}, {2, "Ks Kh"}}, "2c 7d 9h 4d 3c"});
    Visitor bob(*this);
    bob.logIn("b");
    ann.joinAndSit(room, 0, 3000);
    bob.joinAndSit(room, 2, 3000);
    untilTurnOf(0);

    bob.notify("room_fold");
    EXPECT_EQ(bob.next("game_error")["code"], "STR_BET_NOT_YOUR_TURN");
    // Ann has 50 in and 2,950 left. Adding 60 makes 110, which is more than a call but a raise of
    // only 10; 3,000 is more than she has. The extremes would overflow if they were added to a bet
    // unchecked.
    for (const Chips amount : {Chips{-50}, Chips{60}, Chips{3000}, INT64_MIN, INT64_MAX}) {
        ann.notify("room_bet", {{"chip", amount}});
        EXPECT_EQ(ann.next("game_error")["code"], "STR_BET_ILLEGAL");
    }
    EXPECT_FALSE(bob.got("game_error") || bob.got("room_bet_chip"));
    // Bob's fold out of turn and Ann's five bets.
    EXPECT_EQ(server.illegalActions(), 6);

    // A fold ends the hand without a showdown, so the cards must stay hidden even in
    // room_game_over.
    ann.notify("room_fold");
    until([&] { return ann.got("room_game_over") && bob.got("room_game_over"); });
    for (const auto& [visitor, hidden] : {std::pair{&ann, "\"rank\":13"}, std::pair{&bob, "\"rank\":14"}}) {
        for (const Received& package : visitor->inbox) {
            if (!package.name.starts_with("room_")) continue;
            EXPECT_THAT(json::compact(package.body), testing::Not(testing::HasSubstr(hidden)))
                << package.name;
        }
    }
}

// Everybody else has folded or gone, so the hand is won, though not yet paid: while the pots are gathered, or
// while the cards are still being dealt. The winner is paid as he goes, and the pot leaves with him.
TEST_F(PracticeTable, TheLastPlayerInAHandTakesThePotAlongWhenLeaving) {
    server.removeComputer(room, 1);
    Visitor bob(*this);
    bob.logIn("b");
    // Taken before anybody sits, when all the chips are still in the two accounts.
    const Chips everything = chipsOf({&ann, &bob});
    const Chips bobsChips = server.account(bob.id)->chips;
    // The half of his big blind that Ann did not call goes back to him and is no part of the pot; the big
    // blind that she folds by leaving is.
    const Json::Value wonByBob = parsed(R"([{"playerSeat":[2],"chip":100,"betChip":100}])");
    const Json::Value wonFromAnn = parsed(R"([{"playerSeat":[2],"chip":150,"betChip":150}])");

    ann.joinAndSit(room, 0, 3000);
    bob.joinAndSit(room, 2, 3000);
    untilTurnOf(0);
    // Switched off only now, because the start of the game had to be confirmed. Without Bob's
    // confirmation the pots stay in the gathering, which is when he leaves.
    bob.confirms = false;
    ann.notify("room_fold");
    bob.next("room_chip_pools");
    bob.notify("room_exit");
    EXPECT_EQ(bob.next("room_game_over")["seatwinchip"], wonByBob);
    // He takes 100 from the pot, of which 50 was his own, and gets his uncalled 50 back: 50 more
    // than he came with.
    EXPECT_EQ(bob.next("room_stand_up")["totalChip"], bobsChips + 50);
    EXPECT_EQ(chipsOf({&ann, &bob}), everything);

    // Packages of the first hand would otherwise be taken for those of the second.
    bob.inbox.clear();
    // Keeps the second hand in the dealing, so that Ann leaves before any bet.
    ann.confirms = false;
    bob.joinAndSit(room, 2, 3000);
    bob.next("room_game_start");
    ann.notify("room_exit");
    EXPECT_EQ(bob.next("room_stand_up")["seat"], 0);
    bob.notify("room_exit");
    EXPECT_EQ(bob.next("room_chip_pools")["chipPools"], parsed("[150]"));
    EXPECT_EQ(bob.next("room_game_over")["seatwinchip"], wonFromAnn);
    // In the second hand Ann has the big blind. Bob's 50 and her 100 make the pot of 150, so he
    // gains another 100.
    EXPECT_EQ(bob.next("room_stand_up")["totalChip"], bobsChips + 50 + 100);
    EXPECT_EQ(chipsOf({&ann, &bob}), everything);
}

// Ann in seat 0 has the button; Bob in seat 2 and Cat in seat 4 post the blinds.
constexpr int kSeats[]{0, 2, 4};

// Seats players 0, 1 and 2 in seats 0, 2 and 4 of a new table without computers, and returns its
// room. An empty board in the deck leaves the cards to the server.
int seatThree(Venue& venue, const std::vector<Visitor*>& players, const std::array<Chips, 3>& buyIns,
              const StackedDeck& deck) {
    const int room = venue.server.setUpTable({.seats = 5});
    if (!deck.board.empty()) venue.server.stackDeck(room, deck);
    for (int player = 0; player < 3; ++player) {
        // Devices "a", "b" and "c" give three accounts; a shared device would push the earlier
        // link out of its login.
        players[player]->logIn(std::string(1, static_cast<char>('a' + player)));
        players[player]->joinAndSit(room, kSeats[player], buyIns[player]);
    }
    return room;
}

// Does what the fixture's method does, for tests that build their own Venue.
void untilTurnOf(Venue& venue, int room, int seat) {
    venue.until([&] {
        const TableView table = venue.server.table(room).value();
        return table.phase == Phase::Betting && table.seatToAct == seat;
    });
}

// Ann is all in for 2,000 before the flop, where Bob and Cat build a side pot, and on the flop Bob bets 1,000
// and Cat folds; or Bob is all in for 6,000 against Cat's 3,000. One of the two who are left leaves while the
// bets are gathered. Or a player who bet more than an all-in player leaves before the last one acts.
TEST(PracticeLeaving, ForfeitsOnlyWhatIsStillContested) {
    // Both marks are negative, so they cannot be mistaken for a check, which is 0, or a bet.
    constexpr Chips kFold = -1;
    constexpr Chips kLeave = -2;  // on that player's turn; without one, while the bets are gathered
    // Moves, leaver, buyIns and stacks count the players from 0 to 2, whereas paidOut names the
    // seats 0, 2 and 4. The deck is given only where the cards decide who is paid.
    struct Case {
        const char* name;
        std::array<Chips, 3> buyIns;
        std::vector<std::pair<int, Chips>> moves;  // by player, in turn: the chips added, or a fold
        int leaver;
        const char* paidOut;
        std::array<Chips, 3> stacks;  // at the end; the leaver's goes to his account
        StackedDeck deck;
    };
    // Ann's 2,000, Bob's 50 + 3,950 and Cat's 100 + 3,900 make a main pot of 3 x 2,000 = 6,000 and
    // a side pot of 2 x 2,000 = 4,000. Bob's 1,000 on the flop is not called and goes back to him.
    const std::vector<std::pair<int, Chips>> sidePotAndAFold{
        {0, 2000}, {1, 3950}, {2, 3900}, {1, 1000}, {2, kFold}};
    // Bob has 6,000 in and Cat 3,000, so the pot is 6,000 and the other 3,000 is Bob's again,
    // whoever leaves.
    const std::vector<std::pair<int, Chips>> allInAgainstLess{{0, kFold}, {1, 5950}, {2, 2900}};
    // The last case contrasts with the first. There Cat folds to Bob's 1,000 on the flop, so he
    // takes it along. Here he leaves while she can still call it, so it is forfeited and paid to
    // her: he keeps 6,000 - 2,000 - 1,000 = 3,000, and she ends with 5,000 - 2,000 + 1,000 =
    // 4,000.
    const Case cases[]{
        {"Bob, whose side pot Cat folded",
         {2000, 6000, 5000},
         sidePotAndAFold,
         1,
         R"([{"playerSeat":[0],"chip":6000,"betChip":6000},{"playerSeat":[2],"chip":4000,"betChip":4000}])",
         {6000, 6000, 1000}},
        {"Ann, who is all in",
         {2000, 6000, 5000},
         sidePotAndAFold,
         0,
         R"([{"playerSeat":[2],"chip":6000,"betChip":6000},{"playerSeat":[2],"chip":4000,"betChip":4000}])",
         {0, 12000, 1000}},
        {"Bob, whose bet Cat could not call in full",
         {2000, 6000, 3000},
         allInAgainstLess,
         1,
         R"([{"playerSeat":[4],"chip":6000,"betChip":6000}])",
         {2000, 3000, 6000}},
        {"Cat, who called with all she had",
         {2000, 6000, 3000},
         allInAgainstLess,
         2,
         R"([{"playerSeat":[2],"chip":6000,"betChip":6000}])",
         {2000, 9000, 0}},
        {"Ann, whose bet above Bob's all-in Cat could match up to her stack",
         {12000, 2000, 10000},
         {{0, 12000}, {1, 1950}, {2, kLeave}, {2, 1900}},
         0,
         R"([{"playerSeat":[2],"chip":6000,"betChip":6000},{"playerSeat":[4],"chip":8000,"betChip":8000}])",
         {2000, 6000, 16000},
         {{{0, "Qs Qh"}, {2, "As Ah"}, {4, "Ks Kh"}}, "2c 7d 9h Js 3c"}},
        {"Bob, whose bet on the flop only Cat could call",
         {2000, 6000, 5000},
         {{0, 2000}, {1, 1950}, {2, 1900}, {1, 1000}, {2, kLeave}},
         1,
         R"([{"playerSeat":[0],"chip":6000,"betChip":6000},{"playerSeat":[4],"chip":1000,"betChip":1000}])",
         {6000, 3000, 4000},
         {{{0, "As Ah"}, {2, "Ks Kh"}, {4, "Qs Qh"}}, "2c 7d 9h Js 3c"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Venue venue;
        Visitor ann(venue), bob(venue), cat(venue);
        const std::vector<Visitor*> players{&ann, &bob, &cat};
        const int room = seatThree(venue, players, each.buyIns, each.deck);
        const auto table = [&] { return venue.server.table(room).value(); };
        const Chips everything = chipsOf(venue.server, room, {&ann, &bob, &cat});

        Visitor& leaver = *players[each.leaver];
        // What the leaver brings home is his account after the buy-in plus his final stack. In the
        // case of Ann's 12,000 that is kFirstChips - 12,000 + 2,000.
        const auto leave = [&] {
            leaver.notify("room_exit");
            EXPECT_EQ(leaver.next("room_stand_up")["totalChip"].asInt64(),
                      kFirstChips - each.buyIns[each.leaver] + each.stacks[each.leaver]);
        };
        const bool leavesAtTheGathering =
            std::ranges::none_of(each.moves, [&](const auto& move) { return move.second == kLeave; });
        for (const auto& [player, chips] : each.moves) {
            // For kLeave the move names the player whose turn it is, not the one who leaves.
            untilTurnOf(venue, room, kSeats[player]);
            if (chips == kLeave) {
                leave();
                continue;
            }
            // The last move is recognized by its address, since equal amounts may occur earlier;
            // the loop must therefore bind by reference. Confirmations stop just before it, which
            // holds the table in Collecting long enough to leave there, while the earlier rounds
            // run on without delay.
            if (&chips == &each.moves.back().second && leavesAtTheGathering) {
                for (Visitor* visitor : players) visitor->confirms = false;
            }
            chips == kFold ? players[player]->notify("room_fold")
                           : players[player]->notify("room_bet", {{"chip", chips}});
        }
        if (leavesAtTheGathering) {
            venue.until([&] { return table().phase == Phase::Collecting; });
            leave();
        }
        // Somebody still at the table has to hear how the hand ends: Bob if Ann leaves, otherwise
        // Ann.
        Visitor& stayer = *players[each.leaver == 0 ? 1 : 0];
        EXPECT_EQ(json::compact(stayer.next("room_game_over")["seatwinchip"]),
                  json::compact(parsed(each.paidOut)));
        for (int player = 0; player < 3; ++player) {
            // The leaver has no stack any more; leave() has checked his account.
            if (player == each.leaver) continue;
            EXPECT_EQ(table().seats[kSeats[player]].stack, each.stacks[player]) << player;
            EXPECT_EQ(venue.server.account(players[player]->id)->chips, kFirstChips - each.buyIns[player])
                << player;
        }
        EXPECT_EQ(chipsOf(venue.server, room, {&ann, &bob, &cat}), everything);
    }
}

// Ann bets 12,000 over Bob's all-in 2,000 and leaves with the 2,000 that Cat's 10,000 cannot match. Cat gives
// 5,000 to Bob and calls: now she can match only 5,000 of Ann's bet, and Ann's account gets the rest.
TEST(PracticeLeaving, WhatNobodyLeftCanMatchAfterAGiftGoesBackToTheLeaver) {
    Venue venue;
    Visitor ann(venue), bob(venue), cat(venue);
    const int room = seatThree(venue, {&ann, &bob, &cat}, {12000, 2000, 10000},
                               {{{0, "Qs Qh"}, {2, "As Ah"}, {4, "Ks Kh"}}, "2c 7d 9h Js 3c"});
    const Chips everything = chipsOf(venue.server, room, {&ann, &bob, &cat});
    untilTurnOf(venue, room, kSeats[0]);
    ann.notify("room_bet", {{"chip", 12000}});
    untilTurnOf(venue, room, kSeats[1]);
    bob.notify("room_bet", {{"chip", 1950}});
    untilTurnOf(venue, room, kSeats[2]);
    ann.notify("room_exit");
    // Cat can still reach 10,000 at this point, so only 2,000 of the 12,000 comes back at once.
    EXPECT_EQ(ann.next("room_stand_up")["totalChip"], kFirstChips - 10000);
    // Cat has 100 in and 9,900 left. After the gift 4,900 is left, so 5,000 is the most she can
    // match.
    cat.notify("room_giveChip", {{"playerID", bob.id}, {"chip", 5000}});
    EXPECT_EQ(cat.next("room_giveChip")["chip"], 5000);
    cat.notify("room_bet", {{"chip", 1900}});
    // The main pot is 3 x 2,000. The 3,000 is the part of Ann's bet between 2,000 and 5,000, which
    // only Cat could contest.
    EXPECT_EQ(json::compact(cat.next("room_game_over")["seatwinchip"]),
              json::compact(parsed(R"([{"playerSeat":[2],"chip":6000,"betChip":6000},
                  {"playerSeat":[4],"chip":3000,"betChip":3000}])")));
    // Another 5,000 has followed the first 2,000, so Ann has lost only 5,000.
    EXPECT_EQ(venue.server.account(ann.id)->chips, kFirstChips - 5000);
    const TableView table = venue.server.table(room).value();
    EXPECT_EQ(table.seats[kSeats[1]].stack, 11000);
    // 10,000 less the gift of 5,000 and the bet of 2,000, plus the 3,000 won.
    EXPECT_EQ(table.seats[kSeats[2]].stack, 6000);
    EXPECT_EQ(chipsOf(venue.server, room, {&ann, &bob, &cat}), everything);
}

// Ann bets all her 10,000 first, as a client may, against eight computers all in with 2,000, 3,000, ...
// 9,000: the 1,000 that nobody can match comes back to her, and the hand makes a main pot and seven side
// pots.
TEST(PracticeAllIn, NineSeatsMakeAMainPotAndSevenSidePots) {
    constexpr int kAnnsSeat = 3;  // the first to act
    TableSetup setup{.seats = 9};
    Chips stack = 2000;
    for (int seat = 0; seat < setup.seats; ++seat) {
        // Ann's seat uses up no stack, so seat 8 gets the largest, 9,000.
        if (seat == kAnnsSeat) continue;
        setup.computers.push_back({seat, stack, Style::AlwaysAllIn});
        stack += 1000;
    }
    Venue venue;
    Visitor ann(venue);
    ann.logIn();
    const int room = venue.server.setUpTable(setup);
    // Seat 8 is in every pot and its aces beat Ann's hand on this board, so she wins nothing,
    // whatever the others are dealt.
    venue.server.stackDeck(room, {{{kAnnsSeat, "7s 2h"}, {8, "As Ah"}}, "Kc Qd 9h 4s 3c"});
    ann.joinAndSit(room, kAnnsSeat, 10000);
    const Chips everything = chipsOf(venue.server, room, {&ann});
    venue.until([&] {
        const TableView table = venue.server.table(room).value();
        return table.phase == Phase::Betting && table.seatToAct == kAnnsSeat;
    });
    ann.notify("room_bet", {{"chip", 10000}});

    const Json::Value over = ann.next("room_game_over");
    Chips paidOut = 0;
    for (const Json::Value& pot : over["seatwinchip"]) paidOut += pot["betChip"].asInt64();
    EXPECT_EQ(over["seatwinchip"].size(), 8u);
    // The computers put in 2,000 + 3,000 + ... + 9,000 = 44,000, and 9,000 of Ann's bet is
    // matched. By pots that is 9 x 2,000 = 18,000 and then 1,000 from each of 8, 7, ... 2 players,
    // 35,000.
    EXPECT_EQ(paidOut, 53000);
    const auto ownResult = std::ranges::find_if(
        over["gameEndData"], [](const Json::Value& result) { return result["seat"] == kAnnsSeat; });
    // The iterator is dereferenced next, so the test has to stop here if there is no such result.
    ASSERT_NE(ownResult, over["gameEndData"].end());
    EXPECT_EQ((*ownResult)["chip"], 1000) << "what she put in that nobody could match";
    EXPECT_EQ(chipsOf(venue.server, room, {&ann}), everything);
}

TEST_F(PracticeTable, AMissedTurnFoldsAndASecondOneCostsTheSeat) {
    ann.joinAndSit(room, 0, 3000);
    untilTurnOf(0);
    pass(15);
    EXPECT_FALSE(ann.got("room_fold_poker"));
    EXPECT_EQ(ann.next("room_fold_poker")["seat"], 0);
    const Json::Value stood = ann.next("room_stand_up");
    EXPECT_EQ(stood["sys"], 3);
    // She loses the small blind in the first hand and, as the button has moved on, the big blind
    // in the second. The computer wins both, hence its 5,150.
    EXPECT_EQ(stood["totalChip"], kFirstChips - 50 - 100);
    until([&] { return table().phase == Phase::Waiting; });
    EXPECT_EQ(table().seats[1].stack, 5150);
}

TEST_F(PracticeTable, ABrokePlayerBuysInAgain) {
    sitAndLose(true);
    // Nobody can bet any more, yet all five cards are dealt.
    EXPECT_EQ(ann.next("room_game_over")["card"].size(), 5u);
    EXPECT_EQ(ann.next("room_carrychip")["chip"], 2000);
    // Two buy-ins of 2,000, the first of them lost.
    EXPECT_EQ(server.user().chips, kFirstChips - 4000);
}

TEST_F(PracticeTable, ABrokePlayerWithoutAutofillIsStoodUp) {
    sitAndLose(false);
    EXPECT_EQ(ann.next("room_stand_up")["sys"], 2);
}

TEST_F(PracticeTable, APlayerWhoseLinkWasCutComesBackToTheSameHand) {
    ann.joinAndSit(room, 0, 3000);
    const Json::Value cards = ann.next("room_game_start")["card"];
    ann.notify("room_bet", {{"chip", 50}});
    // notify() lets no time pass, so the script is in place before the server reads Ann's call.
    // The first move answers that call, the second opens the flop with 400.
    server.scriptSeat(room, 1, {{Move::Kind::Call}, {Move::Kind::Bet, 400}});
    ann.next("room_next_run");
    untilTurnOf(0);
    server.cutLink();
    until([&] { return !ann.socket.isOpen(); });

    // The same device on a new link gets the same account, and the login names the room to return
    // to.
    Visitor again(*this);
    EXPECT_EQ(again.logIn()["roomid"], room);
    again.notify("room_join", {{"roomid", room}});
    const Json::Value snapshot = again.next("room_join_room");
    // The snapshot must suffice to go on playing: her own cards, the bet to match, the pot of 2 x
    // 100, the flop and the 400 in front of seat 1. Calling makes 200 + 2 x 400 = 1,000.
    EXPECT_EQ(snapshot["reconnection"], object({{"card", cards}, {"maxBetChip", 400}}));
    EXPECT_EQ(snapshot["gameRoom"]["gameState"], 4);
    EXPECT_EQ(snapshot["gameRoom"]["chipPools"], parsed("[200]"));
    EXPECT_EQ(snapshot["gameRoom"]["pulbicCards"].size(), 3u);
    EXPECT_EQ(snapshot["play_player_key"][1]["curRunMoney"], 400);
    again.notify("room_bet", {{"chip", 400}});
    EXPECT_EQ(again.next("room_chip_pools")["chipPools"], parsed("[1000]"));
}

TEST_F(PracticeTable, SeatsThatCannotBeTaken) {
    ann.notify("room_join", {{"roomid", room}});
    // Seat 1 is the computer's, seat 5 lies beyond the last seat, 4, and 1,999 is one chip short
    // of the smallest buy-in.
    const std::tuple<int, Chips, const char*> cases[]{
        {1, 3000, "STR_SITDOWN_NOTEMPTY"}, {5, 3000, "STR_SITDOWN_NOTEMPTY"}, {0, 1999, "STR_SITDOWN_LIMIT"}};
    for (const auto& [seat, buyIn, code] : cases) {
        ann.notify("room_sit_down", {{"seat", seat}, {"carryBet", buyIn}});
        EXPECT_EQ(ann.next("game_error")["code"], code);
    }
    EXPECT_EQ(server.user().chips, kFirstChips);
}

TEST_F(PracticeTable, VoiceExpressionsAndGiftsCostWhatTheyShould) {
    Visitor bob(*this);
    bob.logIn("b");
    ann.joinAndSit(room, 0, 3000);
    bob.joinAndSit(room, 2, 3000);
    server.account(ann.id)->items = {{catalogue::kVoice, 1}};

    // The length is given because the literal contains a zero byte, at which the string would
    // otherwise end. The newline and 0xff show that the bytes travel unchanged.
    const std::string voice("\0\n\xff", 3);
    ann.notify("room_chat", {{"type", 3}, {"time", 2}, {"playerID", -1}}, voice);
    EXPECT_EQ(bob.take("room_chat").ext, voice);
    // Ann hears her own message too, with the number of voice items left. The next one is refused
    // for want of an item.
    EXPECT_EQ(ann.next("room_chat")["itemQty"], 0);
    ann.notify("room_chat", {{"type", 3}}, voice);
    EXPECT_EQ(ann.next("game_error")["code"], "STR_ITEM_VOICE_NULL");
    ann.notify("room_interaction", {{"playerID", bob.id}, {"faceID", 902001}});
    EXPECT_EQ(ann.next("game_error")["code"], "STR_ITEM_EXPRESSION_NULL");

    untilTurnOf(0);
    ann.notify("room_giveChip", {{"playerID", bob.id}, {"chip", 250}});
    EXPECT_EQ(bob.next("room_giveChip")["toSet"], 2);
    // With three in the hand the button posts no blind, so the gift is all that Ann has spent,
    // while Bob in seat 2 has paid the big blind.
    EXPECT_EQ(table().seats[0].stack, 2750);
    EXPECT_EQ(table().seats[2].stack, 3000 - 100 + 250);
}

TEST_F(PracticeTable, PokDengSeatsABanker) {
    const Json::Value list = ann.request("gameRoom_handler", {{"func", "pokD_room_list"},
                                                              {"level", 255},
                                                              {"page", 1},
                                                              {"rows", 8},
                                                              {"condition_10", 1},
                                                              {"condition_e", 1}});
    EXPECT_EQ(list["level"], 6);
    ann.notify("room_pokD_join", {{"roomid", list["rooms"][2]["roomID"]}});
    EXPECT_EQ(ann.next("room_pokD_join")["betButton"].size(), 7u);
    ann.notify("room_pokD_sit_down", {{"seat", 9}, {"carryBet", 5000}});
    EXPECT_EQ(ann.next("room_pokD_sit_down")["play_player_key"]["seatNum"], 9);
    ann.notify("room_pokD_exit");
    EXPECT_EQ(ann.next("room_pokD_stand_up")["totalChip"], kFirstChips);
    EXPECT_EQ(ann.next("room_pokD_exit")["playerID"], ann.id);
}

// All that an onlooker hears of three hands at the quick-start table.
std::string watchHands(std::uint32_t seed) {
    // The onlooker never sits down, so the hands depend only on the computers and the seed.
    Venue venue(seed);
    Visitor onlooker(venue);
    onlooker.logIn();
    onlooker.notify("room_join", {{"roomid", -1}});
    std::string heard;
    for (int hand = 0; hand < 3; ++hand) heard += json::compact(onlooker.next("room_game_over"));
    return heard;
}

TEST(PracticeHouse, TheSameSeedGivesTheSameHands) {
    const std::string first = watchHands(7);
    // Each call builds a new Venue, so nothing carries over from the first run to the second.
    EXPECT_EQ(watchHands(7), first);
    EXPECT_NE(watchHands(8), first);
}

}  // namespace
}  // namespace practice
