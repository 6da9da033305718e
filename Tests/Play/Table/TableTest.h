#pragma once

#include "Classes/Table/TableServices.h"
#include "Tests/Play/Play.h"

// A logged-in guest, and the steps of a player at a table. Seats are the server's numbers.
class TableTest : public testing::Test {
protected:
    using Style = practice::Style;
    using Move = practice::Move;

    // What the client confirms with "room_game_ready".
    enum Shown { kHandOver = 2, kDeal = 3, kPots = 4 };

    static constexpr std::int64_t kBuyIn = 2000;  // the least at level 1, where the big blind is 100

    TableTest() = default;
    explicit TableTest(platform::Size frame) : play(1, frame) {}

    void SetUp() override { play.loginAsGuest(); }

    // Computer players that call every bet.
    static practice::TableSetup callersAt(std::initializer_list<int> seats, std::int64_t stack = 5000);
    int open(const practice::TableSetup& setup) { return roomId = play.server.setUpTable(setup); }
    void joinAndSit(int seat);
    void joinAndWatch();
    void waitForTable();
    // Drops the link and waits until the client has built the table again.
    void reconnect();
    void choose(const std::string& menuItem);

    // Has the server send this, and waits until the client has taken it in.
    void push(const std::string& name, const std::string& json);

    void untilOwnTurn();
    void act(const std::string& button);  // on the next own turn
    void untilConfirmed(Shown what, int count = 1);
    // Checks or calls until the client has shown the end of the hand.
    void callDown();

    practice::TableView server() { return *play.server.table(roomId); }
    int confirmed(Shown what);
    std::vector<std::int64_t> betsSent();
    void expectServersStacks();

    static std::string seat(int number) { return "UserLayer/#" + std::to_string(2053 + number); }
    std::string stack(int number) { return play.text(seat(number) + "/T_Value"); }
    bool hasRing(int number) { return play.find(seat(number) + "/#2064") != nullptr; }
    bool isEnabled(const std::string& button);
    bool isArmed(const std::string& button);
    std::int64_t betBoard(int number);
    std::vector<std::int64_t> pots();
    int countIn(const std::string& layer) { return static_cast<int>(play.node(layer).children().size()); }

    Play play;
    int roomId = 0;

private:
    std::size_t requestsBeforeJoin_ = 0;
};
