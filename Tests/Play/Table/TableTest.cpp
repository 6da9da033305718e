/*
 * Carries out the steps that the table tests share: setting up and entering a table, waiting for
 * turns and confirmations, and reading amounts off the screen. A table has to be opened, or the
 * room id set, before joining. Every way in ends in waitForTable, which notes how many requests
 * had been sent, and confirmed counts from that mark. Waits follow the client's own state where
 * they can and use short sleeps where there is nothing to observe.
 */
#include "Tests/Play/Table/TableTest.h"

#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/TableComponents/ChipPile.h"
#include "Classes/TableComponents/ScoreBoard.h"
#include "Platform/Widgets/Widget.h"

using table::room;

practice::TableSetup TableTest::callersAt(std::initializer_list<int> seats, std::int64_t stack) {
    practice::TableSetup setup;
    for (const int number : seats) setup.computers.push_back({number, stack, Style::AlwaysCalls, ""});
    return setup;
}

void TableTest::joinAndSit(int number) {
    screens().CallLoadingToGameSceneByRoomIDAndSeat(roomId, static_cast<short>(number));
    waitForTable();
    // The table can be on screen before the seat is granted, so this is a wait of its own.
    play.until([&] { return room().ownSeat == number; }, "the seat");
}

void TableTest::joinAndWatch() {
    // Switched off before the join, as the user is to stay without a seat.
    config().setsitDown_auto(false);
    screens().CallLoadingToGameSceneByRoomID(roomId);
    waitForTable();
}

void TableTest::waitForTable() {
    play.wait("TipInfo");
    // Taken between the two waits: what was sent while loading is left out, and what is sent while
    // the table is being built counts. A reconnect takes the mark anew.
    requestsBeforeJoin_ = play.server.received().size();
    play.wait("ButtonLayer");
}

void TableTest::reconnect() {
    play.server.cutLink();
    play.answerBox("");
    play.wait("login_bt_gl");
    play.settle();
    play.tap("login_bt_gl");
    waitForTable();
}

void TableTest::choose(const std::string& menuItem) {
    play.tap("Menu");
    play.sleep(0.4);
    play.tap(menuItem);
    play.sleep(0.5);
}

void TableTest::push(const std::string& name, const std::string& body) {
    play.server.push(name, json::parse(body).value());
    // The server having sent everything says nothing about the client, which gets another 0.3
    // seconds to handle it.
    play.until([&] { return play.server.allSent(); }, name);
    play.sleep(0.3);
}

void TableTest::untilOwnTurn() {
    // The ring alone is not enough, the room must be in its betting state as well.
    play.until([&] { return room().roomState == RoomStateWord::Betting && hasRing(room().ownSeat); },
               "the own turn");
}

void TableTest::act(const std::string& button) {
    untilOwnTurn();
    play.tap(button);
}

void TableTest::untilConfirmed(Shown what, int count) {
    // The count is a total since the table appeared, so waiting for the second pots takes 2. More
    // confirmations than asked for also end the wait.
    play.until([&] { return confirmed(what) >= count; }, "the confirmation " + std::to_string(what));
}

void TableTest::callDown() {
    const auto isOver = [] { return room().roomState == RoomStateWord::HandOver; };
    while (true) {
        play.until([&] { return isOver() || hasRing(room().ownSeat); }, "the own turn or the end of the hand",
                   180);
        // The hand can end without another own turn, so this is looked at before acting.
        if (isOver()) break;
        act(isEnabled("B_Check") ? "B_Check" : "B_All_In");
    }
    // Leaves the finished state behind, or a second call would take the old end for that of the
    // next hand.
    play.until([&] { return !isOver(); }, "the end of the pay-out");
}

// Leaves out what was sent before the table was on screen.
int TableTest::confirmed(Shown what) {
    const auto& requests = play.server.received();
    return static_cast<int>(
        std::count_if(requests.begin() + requestsBeforeJoin_, requests.end(), [what](const auto& request) {
            return request.name == "room_game_ready" && request.body["confirm"].asInt() == what;
        }));
}

std::vector<std::int64_t> TableTest::betsSent() {
    // Gives a bet that was just tapped time to reach the server.
    play.sleep(0.2);
    std::vector<std::int64_t> bets;
    for (const auto& bet : play.server.received("room_bet")) bets.push_back(bet.body["chip"].asInt64());
    return bets;
}

void TableTest::expectServersStacks() {
    const practice::TableView view = server();
    for (int number = 0; number < std::ssize(view.seats); ++number) {
        // Passes over empty seats, which have player id 0, and seats that the client does not
        // show.
        if (view.seats[number].playerId == 0 || !play.find(seat(number) + "/T_Value")) continue;
        // Compared as text, with the server's number put through the formatter of the client.
        EXPECT_EQ(stack(number), localTools::ToChipString(view.seats[number].stack, true))
            << "seat " << number;
    }
}

bool TableTest::isEnabled(const std::string& button) {
    return dynamic_cast<platform::Widget&>(play.node(button)).isEnabled();
}

bool TableTest::isArmed(const std::string& button) {
    return dynamic_cast<platform::Widget&>(play.node(button)).isHighlighted();
}

std::int64_t TableTest::betBoard(int number) {
    // The boards are tagged by seat from 2021 on, so seat 3 has 2024. The board must exist, as the
    // result is used unchecked.
    return play.node("UserChipLayer").childByTag<ScoreBoard>(2021 + number)->getmValue();
}

std::vector<std::int64_t> TableTest::pots() {
    std::vector<std::int64_t> amounts;
    // Piles are tagged without gaps from 2013 on, and the number found so far gives the next tag.
    // With two pots the search for 2015 finds nothing and ends the loop.
    while (const auto* pile =
               play.node("PublicChipLayer").childByTag<ChipPile>(2013 + static_cast<int>(amounts.size()))) {
        amounts.push_back(pile->getChipPileValue());
    }
    return amounts;
}
