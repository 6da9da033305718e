#include <numeric>
#include <random>

#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/TableComponents/Card.h"
#include "Platform/Scene/Scheduler.h"
#include "Platform/Scene/Stage.h"
#include "PracticeServer/Catalogue.h"
#include "Tests/Play/Soak/Soak.h"
#include "Tests/Play/Table/TableTest.h"
#include "Tests/Support/Memory.h"

using namespace platform;
using table::room;

namespace {

constexpr const char* kLevelUpButton = "LevelUp/Button";

bool handIsOver() {
    return room().roomState == RoomStateWord::HandOver;
}

std::size_t nodesUnder(const Node& node) {
    std::size_t count = 1;
    for (const Node* child : node.children()) count += nodesUnder(*child);
    return count;
}

std::vector<Card_Data> faceUpCards(const Node& node) {
    if (const auto* card = dynamic_cast<const Card*>(&node); card && card->isFaceUp())
        return {{card->suit(), card->point()}};
    std::vector<Card_Data> cards;
    for (const Node* child : node.children())
        std::ranges::copy(faceUpCards(*child), std::back_inserter(cards));
    return cards;
}

// What the client holds between two hands.
struct Holdings {
    std::size_t nodes = nodesUnder(*Stage::get().runningScene());
    std::size_t receivers = engine::MsgSystem::getInstance()->receiverCount();
    std::size_t callbacks = Scheduler::get().count();
    std::size_t kilobytes = test::allocatedBytes() / 1024;

    void raiseTo(const Holdings& other) {
        for (const auto figure :
             {&Holdings::nodes, &Holdings::receivers, &Holdings::callbacks, &Holdings::kilobytes})
            this->*figure = std::max(this->*figure, other.*figure);
    }
};

class ManyHands : public TableTest {
protected:
    void makeALegalMove() {
        constexpr const char* kButtons[] = {"B_Check", "B_Check", "B_Check", "B_Check", "B_Fold",
                                            "B_Fold",  "B_Raise", "B_Bet1",  "B_Bet2",  "B_All_In"};
        if (play.find(kLevelUpButton)) return play.tap(kLevelUpButton);
        const std::string button = kButtons[dice() % std::size(kButtons)];
        if (!play.find(button) || !isEnabled(button)) return play.frame();
        play.tap(button);
        if (hasRing(room().ownSeat) && isArmed("B_Raise")) play.tap("B_Raise");
    }

    void playAHand() {
        const auto isOwnTurn = [&] {
            return room().roomState == RoomStateWord::Betting && table::userIsToAct() &&
                   hasRing(room().ownSeat);
        };
        while (play.until([&] { return handIsOver() || isOwnTurn(); }, "the hand", 300), !handIsOver())
            makeALegalMove();
        play.until([] { return !handIsOver(); }, "the end of the pay-out");
    }

    // Whoever went broke is replaced, so that every hand has the same number of players.
    void fillTheSeats() {
        for (const int number : {0, 1, 4}) {
            if (server().seats[number].playerId == 0) play.server.seatComputer(roomId, {number, 6000});
        }
    }

    // The user's and those at the table, in bets and pots too. Computers bring their stacks from the house.
    std::int64_t worldsChips() {
        const practice::TableView view = server();
        std::int64_t chips = play.server.user().chips + std::reduce(view.pots.begin(), view.pots.end());
        for (const practice::SeatView& seat : view.seats) chips += seat.stack + seat.bet;
        return chips;
    }

    std::mt19937 dice{soakSeed()};
};

// POKER_SOAK: hands. The first tenth, or the first ten, may grow.
TEST_F(ManyHands, TheStacksStayTheServersAndNothingGrows) {
    const int hands = soakSize(20);
    const int warmUp = std::max(10, hands / 10);
    play.server.user().chips = 1'000'000'000;
    open({.seats = 5});
    fillTheSeats();
    joinAndSit(3);
    play.server.keepRecords(false);

    Holdings early, late;
    std::int64_t chips = worldsChips();
    for (int hand = 1; hand <= hands && !HasFailure(); ++hand) {
        SCOPED_TRACE("hand " + std::to_string(hand));
        const int level = play.server.user().level;
        playAHand();
        expectServersStacks();
        ASSERT_EQ(room().ownSeat, 3);
        play.java().record() = {};
        const Holdings now;
        (hand <= warmUp ? early : late).raiseTo(now);
        if (hand % warmUp == 0) {
            std::printf("hand %d: %zu nodes, %zu receivers, %zu callbacks, %zu KB\n", hand, now.nodes,
                        now.receivers, now.callbacks, now.kilobytes);
            std::fflush(stdout);
        }
        play.until([&] { return server().phase == practice::Phase::Waiting; }, "the pause between hands");
        const practice::Account& user = play.server.user();
        const std::int64_t award =
            user.level > level ? practice::catalogue::kChipsPerNewLevel * user.level : 0;
        ASSERT_EQ(worldsChips(), chips + award);
        fillTheSeats();
        chips = worldsChips();
    }
    EXPECT_EQ(play.server.illegalActions(), 0);

    // A level-up card or a dropped item may be on screen at the moment of counting.
    constexpr std::size_t kPassingNodes = 40, kPassingCallbacks = 3, kPassingKilobytes = 512;
    EXPECT_LE(late.nodes, early.nodes + kPassingNodes);
    EXPECT_LE(late.receivers, early.receivers);
    EXPECT_LE(late.callbacks, early.callbacks + kPassingCallbacks);
    EXPECT_LE(late.kilobytes, early.kilobytes + kPassingKilobytes);
}

class TableTrips : public TableTest {};

// A player who takes a seat to watch and leaves again and again, every frame drawn, holds no more after each
// trip than after the first: no more blocks, and no more textures, which a texture that is never deleted
// would leave in the driver's memory.
TEST_F(TableTrips, EachTripHoldsNoMoreThanTheFirst) {
    constexpr int kTrips = 5;
    constexpr std::ptrdiff_t kPassingBytes = 1 << 20;  // the log and the records of the trips
    open(callersAt({2, 4}));
    play.draw();
    const auto trip = [&] {
        joinAndWatch();
        play.settle();
        play.draw();
        choose("Exit");
        play.waitScreen(SceneId::RoomList);
        play.settle();
        play.draw();
    };
    trip();
    const test::Growth growth;
    for (int count = 1; count < kTrips; ++count) trip();
    EXPECT_LE(growth.textures(), 0);
    EXPECT_LT(growth.bytes(), kPassingBytes);
}

class CutLink : public TableTest {
protected:
    static constexpr int kOwnSeat = 3;

    // Plays on until that package of the next hand has gone out, and lets no later one follow.
    // False when the hand has fewer.
    bool playUpTo(int lastPackage) {
        int sent = 0;
        bool ended = false;
        play.server.filterOutgoing([&](const practice::Received& package) {
            hands.note(package);
            if (sent == lastPackage) return false;
            if (package.name == "ping_pong" || (sent == 0 && package.name != "room_game_start")) return true;
            ++sent;
            ended = package.name == "room_game_over";
            return true;
        });
        const auto isDone = [&] { return sent == lastPackage || ended; };
        while (play.until([&] { return isDone() || hasRing(kOwnSeat); }, "the package"), !isDone())
            play.tap("B_Check");
        play.sleep(0.1);
        play.server.filterOutgoing({});
        return !ended;
    }

    void expectServersTable() {
        const practice::TableView view = server();
        EXPECT_EQ(view.seatToAct, kOwnSeat);
        EXPECT_EQ(faceUpCards(play.node("PublicCardLayer")), view.board);
        EXPECT_THAT(faceUpCards(play.node(seat(kOwnSeat))),
                    testing::UnorderedElementsAreArray(view.seats[kOwnSeat].cards));
        EXPECT_EQ(pots(), view.pots);
        for (const int number : {0, 1, kOwnSeat})
            EXPECT_EQ(betBoard(number), view.seats[number].bet) << "seat " << number;
        expectServersStacks();
    }

    DealtHands hands{play};
};

// POKER_SOAK: the distance between two cuts, in packages; 1 tries them all.
TEST_F(CutLink, AtAnyPackageOfAHandThePlayerComesBackToTheSameTable) {
    play.server.user().chips = 1'000'000;
    practice::TableSetup setup = callersAt({0, 1}, 100'000);
    setup.seats = 5;
    open(setup);
    joinAndSit(kOwnSeat);

    int cuts = 0;
    bool handGoesOn = true;
    for (int package = 1; handGoesOn && !HasFailure(); package += soakSize(4), ++cuts) {
        SCOPED_TRACE("cut after package " + std::to_string(package));
        play.server.user().experience = 0;  // no level-up card covers the buttons
        handGoesOn = playUpTo(package);
        reconnect();  // by the box that tells the player
        ASSERT_EQ(room().ownSeat, kOwnSeat);
        untilOwnTurn();
        play.sleep(1.5);
        expectServersTable();
        callDown();
        expectServersStacks();
        hands.expectEnded();
    }
    EXPECT_EQ(play.server.illegalActions(), 0);
    std::printf("%d cuts\n", cuts);
}

TEST_F(CutLink, BehindAnOpenBoxIsToldOnceThatHasClosed) {
    open(callersAt({}));
    joinAndSit(kOwnSeat);
    play.settle();
    choose("Exit");
    play.server.cutLink();
    play.settle();
    play.answerBox(textOf("STR_TABLE_LEAVE_ROOM"), "bt_yes");
    play.answerBox(formatText("STR_NETWORK_REQUEST", 4));
    play.waitScreen(SceneId::Login);
    play.settle();
    EXPECT_EQ(play.find("bt_ok"), nullptr);
}

}  // namespace
