/*
 * Measures how long after a push the signs of a hand appear, and compares the times with a table
 * of expected moments for both games. Each case seats three players by push, plays the hand up to
 * its step, pushes that step and then runs the client frame by frame. Signs are read as counts, so
 * a growth between two frames marks a moment. This lets one loop time single events and rows of
 * cards alike.
 */
#include <cmath>
#include <map>

#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/PokDeng/PokerGameScene.h"
#include "Platform/Base/Log.h"
#include "Tests/Play/Table/TableTest.h"

using platform::format;
using table::room;

namespace {

// The two tables share the flow of a hand, so they must keep the same time.
enum class Game { Holdem, PokDeng };

// The push that starts the clock, after the pushes of the hand that lead up to it.
enum class Step { Deal, Flop, Turn, Showdown };

// What the user sees or the server is told. Each count grows by one at a moment to be measured.
enum class Sign {
    CardsAtSeats,
    DealConfirmed,
    PublicCardsShown,
    PointerShown,  // the end of a street's deal
    TurnRing,
    PayOut,
    Results,
    ReadyForNextHand,
};

// Indexed by the value of Sign, so the order must be the same. A new sign also needs an entry in
// kSigns to be measured.
constexpr std::array kSignNames{"cards at the seats",
                                "deal confirmed",
                                "public cards shown",
                                "pointer shown",
                                "turn ring",
                                "pay-out",
                                "results",
                                "ready for the next hand"};

// The times at which one sign grows, in seconds from the step and in rising order. The list must
// not be empty, as the test reads its last entry.
struct Moments {
    Sign sign;
    std::vector<double> seconds;
};

struct TimingCase {
    Game game;
    Step step;
    std::vector<Moments> moments;
};

// Seats 1, 2 and 5 are taken and the small blind is at seat 2. At the pok deng table only seats 1 and 2 are
// dealt in, and seat 5 is the one that waits, which is the seat that a turn ring goes to there.
const TimingCase kCases[] = {
    {Game::Holdem,
     Step::Deal,
     {{Sign::CardsAtSeats, {0.27, 0.54, 0.81, 1.08, 1.35, 1.62}}, {Sign::DealConfirmed, {1.89}}}},
    {Game::PokDeng,
     Step::Deal,
     {{Sign::CardsAtSeats, {0.27, 0.54, 0.81, 1.08}}, {Sign::DealConfirmed, {1.35}}}},
    {Game::Holdem,
     Step::Flop,
     {{Sign::PublicCardsShown, {0, 0.6, 1.2}}, {Sign::PointerShown, {2.1}}, {Sign::TurnRing, {2.25}}}},
    {Game::PokDeng,
     Step::Flop,
     {{Sign::PublicCardsShown, {0, 0.6, 1.2}}, {Sign::PointerShown, {2.1}}, {Sign::TurnRing, {2.25}}}},
    {Game::Holdem,
     Step::Turn,
     {{Sign::PublicCardsShown, {0}}, {Sign::PointerShown, {0.7}}, {Sign::TurnRing, {0.85}}}},
    {Game::PokDeng,
     Step::Turn,
     {{Sign::PublicCardsShown, {0}}, {Sign::PointerShown, {0.7}}, {Sign::TurnRing, {0.85}}}},
    {Game::Holdem,
     Step::Showdown,
     {{Sign::PayOut, {1.6}}, {Sign::Results, {4.2}}, {Sign::ReadyForNextHand, {7.2}}}},
    {Game::PokDeng,
     Step::Showdown,
     {{Sign::PayOut, {1.6}}, {Sign::Results, {4.2}}, {Sign::ReadyForNextHand, {7.2}}}},
};

// Timers and delays end on a frame, and what starts while a push is taken in counts that frame already.
constexpr double kTolerance = Driver::kFrameTime * 1.2;
// Measuring goes on for this long after the last expected moment, so that a sign that is a little
// late or comes once too often is still seen.
constexpr double kAfterLastMoment = 0.5;

constexpr int kSmallBlind = 2;
constexpr int kToAct = 5;
constexpr int kWinner = 1;
constexpr int kPokDengRoom = 604;

// Pointwise passes each measured time together with the expected one. It also fails when the two
// lists differ in length, so missing and surplus moments are caught.
MATCHER(IsNear, "") {
    return std::abs(std::get<0>(arg) - std::get<1>(arg)) <= kTolerance;
}

class TableTiming : public TableTest, public testing::WithParamInterface<TimingCase> {
protected:
    Game game() const { return GetParam().game; }
    // Gives access to the client's own record, so a change here is what the table reads. The
    // player must have been seated by push before, as the pointer is not checked.
    static TablePalyerInfo& pokDengRecord(int number) {
        return *table::protocol().GetPokDUserInfoBySeverID(number);
    }

    // The practice server sees nobody at the table, so the hand is the test's pushes alone.
    void watchWithThreePlayers() {
        if (game() == Game::Holdem) {
            open(callersAt({}));
            joinAndWatch();
        } else {
            // No table is set up at the server for this game. The test adds the scene itself and
            // joins with a fixed room id.
            screens().AddScene(PokerGameScene::createScene(), SceneId::PokDengTable);
            TrackSystem::getInstancd()->setpoker_enter_room(PokerInRoomType::Visitor);
            screens().CallLoadingToPokerGameSceneByRoomID(roomId = kPokDengRoom);
            waitForTable();
        }
        play.settle();
        for (const int number : {1, kSmallBlind, kToAct}) {
            push(game() == Game::Holdem ? "room_site_down" : "room_pokD_sit_down",
                 format(R"({"play_player_key":{"seatNum":%d,"playerID":%d,"totalMoney":900}})", number,
                        70 + number));
        }
        // The pushes of a hand leave the pok deng records alone.
        if (game() == Game::PokDeng) {
            for (const int number : {1, kSmallBlind})
                pokDengRecord(number).setm_playerState(PlayerState::InHand);
        }
    }

    // Everything before the step.
    void leadUpTo(Step step) {
        // Each stage returns just before its own step, so a later step runs through all the
        // earlier ones. The number given to gatherBets is the total of pot confirmations so far,
        // hence 1, 2 and 3.
        if (step == Step::Deal) return;
        take(Step::Deal);
        untilConfirmed(kDeal);
        gatherBets(1);
        if (step == Step::Flop) return;
        take(Step::Flop);
        untilStreetShown(3);
        gatherBets(2);
        if (step == Step::Turn) return;
        take(Step::Turn);
        untilStreetShown(4);
        gatherBets(3);
        // The fifth card has no step of its own and is dealt here, on the way to the showdown.
        dealStreet(R"({"suit":2,"rank":13})");
        untilStreetShown(5);
    }

    // Pushes straight through the server object. The push of the base class would sleep for 0.3
    // seconds and the first moments would be over before measuring began.
    void take(Step step) {
        switch (step) {
            case Step::Deal:
                return play.server.push(
                    "room_game_start",
                    parsed(format(R"({"banker":1,"minBet":100,"smallSeat":%d,"bigSeat":1,"curSeat":%d})",
                                  kSmallBlind, kToAct)));
            case Step::Flop:
                return dealStreet(R"({"suit":0,"rank":2},{"suit":1,"rank":9},{"suit":3,"rank":12})");
            case Step::Turn: return dealStreet(R"({"suit":2,"rank":5})");
            case Step::Showdown: return endHand();
        }
    }

    std::map<Sign, std::vector<double>> measure(Step step, double until) {
        leadUpTo(step);
        std::map<Sign, int> counts;
        // Taken before the push, so that signs which are already there do not count as new.
        for (const Sign sign : kSigns) counts[sign] = count(sign);
        take(step);
        // The clock starts when the client's state shows that the push was taken in, which keeps
        // the time on the way out of the result.
        play.until(startedBy(step), "the step");

        std::map<Sign, std::vector<double>> seen;
        for (int frame = 0; frame * Driver::kFrameTime <= until; ++frame) {
            // Frame 0 is looked at without advancing, so what appeared while the push was handled
            // gets the time 0, like the first public card.
            if (frame > 0) play.frame();
            for (const Sign sign : kSigns) {
                const int now = count(sign);
                // A count that grows by two within one frame gives two entries with the same time.
                for (int& before = counts[sign]; before < now; ++before) {
                    seen[sign].push_back(frame * Driver::kFrameTime);
                }
                // Follows a count down as well, for instance when a sign disappears, so that its
                // next appearance is noticed again.
                counts[sign] = now;
            }
        }
        return seen;
    }

private:
    static constexpr std::array kSigns{Sign::CardsAtSeats, Sign::DealConfirmed,   Sign::PublicCardsShown,
                                       Sign::PointerShown, Sign::TurnRing,        Sign::PayOut,
                                       Sign::Results,      Sign::ReadyForNextHand};

    static Json::Value parsed(const std::string& body) { return json::parse(body).value(); }

    // For each step, the change of state that its push brings about in the client.
    static std::function<bool()> startedBy(Step step) {
        switch (step) {
            case Step::Deal: return [] { return room().roomState == RoomStateWord::Dealing; };
            case Step::Flop: return [] { return room().publicCardCount == 3; };
            case Step::Turn: return [] { return room().publicCardCount == 4; };
            case Step::Showdown: return [] { return room().roomState == RoomStateWord::HandOver; };
        }
        return {};
    }

    // Signs that are merely there or not come out as 1 or 0, which makes them grow by one like the
    // others.
    int count(Sign sign) {
        switch (sign) {
            case Sign::CardsAtSeats: return countIn("CardLayer");
            case Sign::DealConfirmed: return room().roomState == RoomStateWord::Betting;
            case Sign::PublicCardsShown: return shownPublicCards();
            // The pointer node stays in the layer and is told by its opacity, so its children
            // cannot simply be counted.
            case Sign::PointerShown: return play.node("VecLayer").children().front()->opacity() > 0;
            case Sign::TurnRing: return hasRing(kToAct);
            case Sign::PayOut: return countIn("FalshLayer");
            case Sign::Results: return play.find(seat(kWinner) + "/WinInfo") != nullptr;
            case Sign::ReadyForNextHand: return room().roomState == RoomStateWord::Waiting;
        }
        return 0;
    }

    int shownPublicCards() {
        const auto& cards = play.node("PublicCardLayer").children();
        // Cards may be in the layer before they are shown, so hidden ones are left out.
        return static_cast<int>(
            std::ranges::count_if(cards, [](const auto& card) { return card->isVisible(); }));
    }

    // Waits until the pots are confirmed and the pointer has gone.
    void gatherBets(int streets) {
        push("room_chip_pools", R"({"chipPools":[300]})");
        untilConfirmed(kPots, streets);
        // The pointer has to be gone before the next street, or its return would not raise the
        // count.
        play.sleep(0.5);
    }

    void dealStreet(const std::string& cards) {
        play.server.push("room_next_run",
                         parsed(format(R"({"curSeat":%d,"card":[%s]})", kToAct, cards.c_str())));
    }

    void untilStreetShown(int cards) {
        play.until([&] { return room().publicCardCount == cards; }, "the street");
        // Longer than the 2.25 seconds that the slowest street takes to its turn ring, so nothing
        // of it runs on into the next step.
        play.sleep(3);
    }

    void endHand() {
        // Written before the push, which does not fill in the win of this table's record. The
        // amounts agree with the seats: 900 + 300 = 1200.
        if (game() == Game::PokDeng) pokDengRecord(kWinner).setm_WinChip(300);
        play.server.push("room_game_over", parsed(format(R"({"seatwinchip":[{"playerSeat":[%d],"chip":300}],
                                           "gameEndData":[{"seat":%d,"chip":1200,"win":300}]})",
                                                         kWinner, kWinner)));
    }
};

TEST_P(TableTiming, KeepsTheMomentsOfTheHand) {
    double last = 0;
    // The latest moment over all signs of the case sets the length of the measurement: for a flop
    // it is 2.25, so frames are run up to 2.75 seconds.
    for (const Moments& moments : GetParam().moments) last = std::max(last, moments.seconds.back());
    watchWithThreePlayers();
    auto seen = measure(GetParam().step, last + kAfterLastMoment);
    for (const Moments& moments : GetParam().moments) {
        // A sign that was not seen gets an empty list here and fails as a mismatch. Signs that the
        // case does not list are measured but not compared.
        EXPECT_THAT(seen[moments.sign], testing::Pointwise(IsNear(), moments.seconds))
            << kSignNames[static_cast<int>(moments.sign)];
    }
}

std::string nameOf(const testing::TestParamInfo<TimingCase>& info) {
    // In the order of Step, whose value is the index. The parts join to names such as HoldemFlop,
    // without spaces or dashes, which test names do not allow.
    constexpr std::array kSteps{"Deal", "Flop", "Turn", "Showdown"};
    return std::string(info.param.game == Game::Holdem ? "Holdem" : "PokDeng") +
           kSteps[static_cast<int>(info.param.step)];
}

INSTANTIATE_TEST_SUITE_P(BothTables, TableTiming, testing::ValuesIn(kCases), nameOf);

}  // namespace
