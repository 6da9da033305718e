#include <cctype>
#include <cstdio>
#include <map>
#include <numeric>
#include <optional>
#include <set>

#include "Classes/Engine/Tools/localTools.h"
#include "Classes/TableComponents/ChipPile.h"
#include "Tests/Play/Table/TableTest.h"

using table::room;

namespace {

constexpr std::int64_t kBigBlind = 100;
// The longest that a stack may disagree with the server, or the felt while no chips fly, in seconds: about
// as long as the chips take to fly there.
constexpr double kLongestMiss = 2.5;
constexpr double kPatience = 120;  // for a whole hand

// Players who leave while another is to act, once somebody has bet more than the big blind, in this order;
// then a newcomer may sit down in a seat that they emptied.
struct Leave {
    int whileToAct = practice::kNoSeat;
    std::vector<int> seats;
    std::optional<practice::ComputerSeat> newcomer;
};

// One hand at blinds 50/100: who sits where, what each does, and who leaves out of turn.
struct Case {
    const char* name;
    int button;
    std::vector<practice::ComputerSeat> computers;
    std::map<int, std::vector<practice::Move>> scripts;
    int userSeat;
    std::vector<std::string> userButtons;  // one a turn; a quick raise is confirmed with "B_Raise"
    Leave leave;
    // The chips of one who left go to a player still at the table, which a server that keeps the excess as a
    // pot of one would keep for the one who bet them.
    bool paidToTheFolder = false;
};

using Move = practice::Move;
using practice::Style;
const Move kCall{Move::Kind::Call};
const Move kFold{Move::Kind::Fold};
Move raiseBy(std::int64_t chips) {
    return {Move::Kind::Bet, chips};
}

const Case kCases[] = {
    {.name = "EverybodyFoldsToARaiseTo400",
     .button = 0,
     .computers = {{0, 5000, Style::AlwaysFolds, ""},
                   {1, 5000, Style::AlwaysFolds, ""},
                   {2, 5000, Style::AlwaysFolds, ""}},
     .scripts = {{0, {raiseBy(400)}}},
     .userSeat = 3,
     .userButtons = {"B_Fold"}},
    {.name = "AWalk",
     .button = 0,
     .computers = {{0, 5000, Style::AlwaysFolds, ""},
                   {1, 5000, Style::AlwaysFolds, ""},
                   {2, 5000, Style::AlwaysCalls, ""}},
     .userSeat = 3,
     .userButtons = {"B_Fold"}},
    {.name = "HeadsUpARaiseTo300AndAFold",
     .button = 0,
     .computers = {{0, 5000, Style::AlwaysCalls, ""}},
     .scripts = {{0, {raiseBy(250)}}},
     .userSeat = 3,
     .userButtons = {"B_Fold"}},
    // The action bar offers no more than another player can call: here the big blind, who folds.
    {.name = "AFlopBetOf1000CalledAllInFor500",
     .button = 3,
     .computers = {{5, 600, Style::AlwaysCalls, ""}, {7, 5000, Style::AlwaysCalls, ""}},
     .scripts = {{7, {kCall, kCall, kFold}}},
     .userSeat = 3,
     .userButtons = {"B_Check", "B_Bet2"}},
    {.name = "AllInAndBothOthersFold",
     .button = 3,
     .computers = {{5, 5000, Style::AlwaysFolds, ""}, {7, 5000, Style::AlwaysFolds, ""}},
     .userSeat = 3,
     .userButtons = {"B_All_In"}},
    {.name = "ARaiseTo400TheBlindsLeaveOutOfTurnAndTheButtonFolds",
     .button = 0,
     .computers = {{0, 5000, Style::AlwaysFolds, ""},
                   {1, 5000, Style::AlwaysCalls, ""},
                   {2, 5000, Style::AlwaysCalls, ""},
                   {4, 5000, Style::AlwaysFolds, ""}},
     .scripts = {{4, {raiseBy(400)}}},
     .userSeat = 3,
     .userButtons = {"B_Fold"},
     .leave = {0, {1, 2}}},
    {.name = "AllInTheBigBlindLeavesOutOfTurnAndTheSmallBlindFolds",
     .button = 3,
     .computers = {{5, 5000, Style::AlwaysFolds, ""}, {7, 5000, Style::AlwaysCalls, ""}},
     .userSeat = 3,
     .userButtons = {"B_All_In"},
     .leave = {5, {7}}},
    // The server gives the button back the 1,100 of his raise that the blinds, all that is left, cannot
    // match; the newcomer in his seat has no part in them.
    {.name = "ARaiseTo2000ThePayOutAfterALeaveOutOfTurnAndANewcomerTakesHisSeat",
     .button = 0,
     .computers = {{0, 5000, Style::AlwaysFolds, ""},
                   {1, 900, Style::AlwaysCalls, ""},
                   {2, 900, Style::AlwaysCalls, ""},
                   {3, 5000, Style::AlwaysCalls, ""}},
     .scripts = {{0, {raiseBy(2000)}}},
     .userSeat = 4,
     .userButtons = {"B_Fold"},
     .leave = {1, {3, 0}, practice::ComputerSeat{0, 3000, Style::AlwaysCalls, ""}}},
    // Once the user folds, nobody left in the hand can match more than 900 of the small blind's 2,000: the
    // server pays the 1,100 above to the user, the last to fold of those who could have matched it.
    {.name = "ARaiseTo2000ThePayOutAfterALeaveOutOfTurnAndTheLastWhoCouldMatchItFolds",
     .button = 0,
     .computers = {{0, 5000, Style::AlwaysFolds, ""},
                   {1, 5000, Style::AlwaysFolds, ""},
                   {2, 900, Style::AlwaysCalls, ""},
                   {4, 900, Style::AlwaysCalls, ""}},
     .scripts = {{1, {raiseBy(1950)}}},
     .userSeat = 3,
     .userButtons = {"B_Check", "B_Fold"},
     .leave = {2, {1}},
     .paidToTheFolder = true},
};

// The server keeps what one player put in above every other as a pot that only he can win, paid with the
// others at the end, as a real server may. It is the practice server with its pushes changed so.
class PotOfOne {
public:
    bool operator()(practice::Received& package) {
        Json::Value& body = package.body;
        if (package.name == "room_game_start") {
            putIn_ = {{body["smallSeat"].asInt(), kBigBlind / 2}, {body["bigSeat"].asInt(), kBigBlind}};
            kept_ = {};
        } else if (package.name == "room_bet_chip") {
            putIn_[body["seat"].asInt()] += body["chip"].asInt64();
        } else if (package.name == "room_chip_pools") {
            kept_ = excess();
            if (kept_.chips > 0) body["chipPools"].append(Json::Value::Int64(kept_.chips));
        } else if (package.name == "room_game_over" && kept_.chips > 0) {
            Json::Value pot;
            pot["playerSeat"].append(kept_.seat);
            pot["chip"] = Json::Value::Int64(kept_.chips);
            pot["betChip"] = Json::Value::Int64(kept_.chips);
            body["seatwinchip"].append(pot);
            kept_ = {};  // paid with the rest
        }
        return true;
    }

    // The chips of that seat that lie in its own pot and not in its stack.
    std::int64_t keptFrom(int seat) const { return seat == kept_.seat ? kept_.chips : 0; }

private:
    struct Kept {
        int seat = practice::kNoSeat;
        std::int64_t chips = 0;
    };

    // What the one who put in most put in above the next: nobody called it.
    Kept excess() const {
        Kept most;
        std::int64_t next = 0;
        for (const auto& [seat, chips] : putIn_) {
            if (chips > most.chips) {
                next = most.chips;
                most = {seat, chips};
            } else {
                next = std::max(next, chips);
            }
        }
        return {most.seat, most.chips - next};
    }

    std::map<int, std::int64_t> putIn_;  // in the whole hand, by seat
    Kept kept_;
};

// How long something has been wrong without a break, in the client's time; time that is excused does not
// count, but does not end the wrong either.
class Miss {
public:
    void note(bool wrong, bool excused, const std::string& what) {
        if (!wrong) {
            wrongFor_ = 0;
            return;
        }
        if (!excused) wrongFor_ += Play::kFrameTime;
        if (wrongFor_ > longest_) {
            longest_ = wrongFor_;
            what_ = what;
        }
    }
    double longest() const { return longest_; }
    const std::string& what() const { return what_; }

private:
    double wrongFor_ = 0;
    double longest_ = 0;
    std::string what_;
};

struct FeltCase {
    Case hand;
    bool potOfOne;
};

void PrintTo(const FeltCase& row, std::ostream* out) {
    *out << row.hand.name << (row.potOfOne ? " at a server that keeps a pot of one" : "");
}

class Felt : public TableTest, public testing::WithParamInterface<FeltCase> {
protected:
    // The amount that a stack's label shows; it fails the test for a rounded one.
    static std::int64_t amountOf(const std::string& label) {
        std::string digits;
        for (const char each : label) {
            if (std::isdigit(static_cast<unsigned char>(each))) {
                digits += each;
            } else if (each != '$' && each != ',') {
                ADD_FAILURE() << "a rounded stack: " << label;
            }
        }
        return digits.empty() ? 0 : std::stoll(digits);
    }

    std::vector<std::int64_t> piles() {
        std::vector<std::int64_t> amounts;
        for (const platform::Ref<platform::Node>& child : play.node("PublicChipLayer").children())
            amounts.push_back(dynamic_cast<const ChipPile&>(*child).getChipPileValue());
        return amounts;
    }

    bool chipsFly() { return countIn("FalshLayer") > 0; }

    // One frame's look at the felt against the server.
    void look() {
        const practice::TableView view = server();
        if (view.phase == practice::Phase::Waiting) return;
        leaveIfDue(view);

        // The stacks are paid pot by pot; once no pot is left, each stack is the server's.
        const std::vector<std::int64_t> shownPots = piles();
        const bool payingOut = view.phase == practice::Phase::PayingOut;
        const bool potsLeft = std::reduce(shownPots.begin(), shownPots.end()) > 0 || chipsFly();
        std::int64_t felt = std::reduce(shownPots.begin(), shownPots.end());
        std::int64_t held = view.inPlay;
        std::string wrongStacks;
        for (int number = 0; number < std::ssize(view.seats); ++number) {
            felt += betBoard(number);
            if (view.seats[number].playerId == 0 || !play.find(seat(number) + "/T_Value")) continue;
            const std::int64_t stack = view.seats[number].stack - potOfOne_.keptFrom(number);
            const std::string shown = this->stack(number);
            felt += amountOf(shown);
            held += view.seats[number].stack;
            if ((!payingOut || !potsLeft) && shown != localTools::ToChipString(stack, true))
                wrongStacks += " seat " + std::to_string(number) + " shows " + shown + " of " +
                               std::to_string(stack) + ";";
        }
        stacks_.note(!wrongStacks.empty(), false, wrongStacks);
        sums_.note(felt != held, chipsFly(),
                   "the felt holds " + std::to_string(felt) + " of " + std::to_string(held));
    }

    void leaveIfDue(const practice::TableView& view) {
        const Leave& leave = GetParam().hand.leave;
        if (left_ || leave.seats.empty() || view.seatToAct != leave.whileToAct) return;
        if (std::ranges::none_of(view.seats, [](const auto& each) { return each.bet > kBigBlind; })) return;
        for (const int number : leave.seats) play.server.removeComputer(roomId, number);
        if (leave.newcomer) play.server.seatComputer(roomId, *leave.newcomer);
        left_ = true;
    }

    // Plays the user's part of the hand, looking at every frame, until the hand is over and shown.
    void playTheHand() {
        const int own = GetParam().hand.userSeat;
        const auto isDone = [&] { return confirmed(kHandOver) > 0; };
        const auto isOwnTurn = [&] { return room().roomState == RoomStateWord::Betting && hasRing(own); };
        for (const std::string& button : GetParam().hand.userButtons) {
            play.until(
                [&] {
                    look();
                    return isDone() || isOwnTurn();
                },
                "the own turn", kPatience);
            if (isDone()) break;
            play.tap(button);
            if (button.starts_with("B_Bet")) play.tap("B_Raise");
            play.until(
                [&] {
                    look();
                    return !hasRing(own);
                },
                "the own move");
        }
        play.until(
            [&] {
                look();
                return isDone();
            },
            "the end of the hand", kPatience);
    }

    Miss stacks_;
    Miss sums_;
    PotOfOne potOfOne_;

private:
    bool left_ = false;
};

// At every moment of the hand each stack is the server's, and stacks, bets and pots on the felt add up to
// what the server holds, but while chips fly; also when the chips of a bet that nobody called go back.
TEST_P(Felt, ShowsTheServersChipsAtEveryMoment) {
    const Case& hand = GetParam().hand;
    open({.computers = hand.computers, .firstButton = hand.button});
    for (const auto& [number, moves] : hand.scripts) play.server.scriptSeat(roomId, number, moves);
    if (GetParam().potOfOne) play.server.filterOutgoing(std::ref(potOfOne_));
    joinAndSit(hand.userSeat);

    playTheHand();
    play.snap(std::string(hand.name) + "-over");
    std::printf("longest wrong: a stack %.2f s, the felt %.2f s\n", stacks_.longest(), sums_.longest());
    EXPECT_LE(stacks_.longest(), kLongestMiss) << stacks_.what();
    EXPECT_LE(sums_.longest(), kLongestMiss) << sums_.what();
    play.server.filterOutgoing({});
    expectServersStacks();
    EXPECT_EQ(play.server.illegalActions(), 0);
}

// A server that keeps the excess as a pot of one pays it to whoever sits in the seat at the end, which
// is not the one who bet it once a newcomer sits there; that server is not tried with a newcomer, nor where
// the practice server pays the excess to another player.
std::vector<FeltCase> everyCase() {
    std::vector<FeltCase> all;
    for (const bool potOfOne : {false, true}) {
        for (const Case& hand : kCases) {
            if (!potOfOne || (!hand.leave.newcomer && !hand.paidToTheFolder)) all.push_back({hand, potOfOne});
        }
    }
    return all;
}

std::string nameOf(const testing::TestParamInfo<FeltCase>& info) {
    return std::string(info.param.hand.name) + (info.param.potOfOne ? "AtAServerThatKeepsAPotOfOne" : "");
}

INSTANTIATE_TEST_SUITE_P(GivenBack, Felt, testing::ValuesIn(everyCase()), nameOf);

// Heads-up at blinds 50/100: the button folds to the user's big blind, and a gift moves chips between the two
// while the server gathers the bets or pays the pot. Each label follows the server from the gift until the
// hand's results are cleared.
struct GiftCase {
    const char* name;
    practice::Phase when;
    int from;
    int to;
    std::int64_t chips;
};

constexpr int kButtonSeat = 0;
constexpr int kUserSeat = 3;

const GiftCase kGiftCases[] = {
    {"ThePaidPlayerGivesDuringThePayOut", practice::Phase::PayingOut, kUserSeat, kButtonSeat, 1000},
    {"ThePaidPlayerIsGivenDuringThePayOut", practice::Phase::PayingOut, kButtonSeat, kUserSeat, 795},
    {"ThePaidPlayerGivesDuringTheGathering", practice::Phase::Collecting, kUserSeat, kButtonSeat, 29},
    {"ThePaidPlayerIsGivenDuringTheGathering", practice::Phase::Collecting, kButtonSeat, kUserSeat, 29},
};

void PrintTo(const GiftCase& row, std::ostream* out) {
    *out << row.name;
}

// Watches the labels of these seats, frame by frame, until the hand's results are cleared: each must be the
// server's stack, but while the pots are paid and some are left.
class PayOut : public TableTest {
protected:
    std::map<int, Miss> watchUntilCleared(std::initializer_list<int> seats,
                                          const std::function<void()>& eachFrame = {}) {
        std::map<int, Miss> misses;
        play.until(
            [&] {
                if (eachFrame) eachFrame();
                const practice::TableView view = server();
                const bool potsLeft = countIn("FalshLayer") > 0 || countIn("PublicFalshLayer") > 0 ||
                                      std::ranges::any_of(pots(), [](std::int64_t pot) { return pot > 0; });
                for (const int number : seats) {
                    const std::int64_t held = view.seats[number].stack;
                    const std::string shown = stack(number);
                    misses[number].note(
                        shown != localTools::ToChipString(held, true),
                        view.phase == practice::Phase::PayingOut && potsLeft,
                        "seat " + std::to_string(number) + " shows " + shown + " of " + std::to_string(held));
                }
                return confirmed(kHandOver) > 0;
            },
            "the end of the hand", kPatience);
        return misses;
    }

    static void expectShort(const std::map<int, Miss>& misses) {
        for (const auto& [number, miss] : misses) {
            std::printf("seat %d: wrong for %.2f s\n", number, miss.longest());
            EXPECT_LE(miss.longest(), kLongestMiss) << miss.what();
        }
    }
};

class GiftAtTheEnd : public PayOut, public testing::WithParamInterface<GiftCase> {};

TEST_P(GiftAtTheEnd, LeavesEveryLabelTheServersStack) {
    const GiftCase& gift = GetParam();
    open({.computers = {{kButtonSeat, 5000, Style::AlwaysFolds, ""}}, .firstButton = kButtonSeat});
    joinAndSit(kUserSeat);
    play.until([&] { return server().phase == gift.when; }, "the moment of the gift", kPatience);
    play.server.giveChips(roomId, gift.from, gift.to, gift.chips);
    expectShort(watchUntilCleared({kButtonSeat, kUserSeat}));
    expectServersStacks();
}

// The small blind folds and three tie on the board's straight: 350 split three ways leaves two odd chips,
// which no share names.
TEST_F(PayOut, ATieWithOddChipsEndsEveryLabelAtTheServersStack) {
    open({.computers = {{0, 5000, Style::AlwaysCalls, ""},
                        {1, 5000, Style::AlwaysFolds, ""},
                        {2, 5000, Style::AlwaysCalls, ""}},
          .firstButton = 0});
    play.server.stackDeck(
        roomId, {{{0, "2d 3c"}, {1, "4h 4s"}, {2, "2h 3s"}, {kUserSeat, "2c 3d"}}, "7s 9h Td 6c 8d"});
    joinAndSit(kUserSeat);
    const auto callDown = [&] {
        if (room().roomState == RoomStateWord::Betting && hasRing(kUserSeat)) play.tap("B_Check");
    };
    expectShort(watchUntilCleared({0, 2, kUserSeat}, callDown));
    // What each of the three won beyond his 100: a third of 250, and the odd chips to some.
    std::set<std::int64_t> gains;
    for (const auto& [number, before] : {std::pair{0, 5000}, std::pair{2, 5000}, std::pair{kUserSeat, 2000}})
        gains.insert(server().seats[number].stack - before);
    EXPECT_EQ(gains.size(), 2u) << "no odd chip";
    expectServersStacks();
}

INSTANTIATE_TEST_SUITE_P(HeadsUp, GiftAtTheEnd, testing::ValuesIn(kGiftCases),
                         [](const testing::TestParamInfo<GiftCase>& info) { return info.param.name; });

// Blinds 50/100, the button at seat 2, the user under the gun with 2,000: he calls, and the button raises to
// 5,000 and leaves while the small blind is to act. The big blind calls all in for 1,000.
constexpr int kRaiser = 2;
constexpr int kSmallBlindSeat = 3;
constexpr int kBigBlindSeat = 4;
constexpr int kUnderTheGun = 0;

class PayOutAfterALeave : public PayOut {
protected:
    void raiseTo5000AndLeave() {
        open({.computers = {{kRaiser, 10000, Style::AlwaysCalls, ""},
                            {kSmallBlindSeat, 5000, Style::AlwaysFolds, ""},
                            {kBigBlindSeat, 1000, Style::AlwaysCalls, ""}},
              .firstButton = kRaiser});
        play.server.scriptSeat(roomId, kRaiser, {{Move::Kind::Bet, 5000}});
        joinAndSit(kUnderTheGun);
        act("B_Check");
        play.until([&] { return server().seatToAct == kSmallBlindSeat; }, "the small blind's turn");
        play.server.removeComputer(roomId, kRaiser);
    }
};

// The small blind folds. Nobody but the user could still win the raise between 1,000 and his 2,000, so his
// fold wins him those 1,000: the server pays them at the fold, and the rest of the raise goes back with the
// one who left.
TEST_F(PayOutAfterALeave, AFoldIsPaidWhatOnlyTheFolderCouldStillWin) {
    raiseTo5000AndLeave();
    act("B_Fold");
    const std::map<int, Miss> misses = watchUntilCleared({kUnderTheGun, kBigBlindSeat});
    std::printf("user %lld\n", static_cast<long long>(server().seats[kUnderTheGun].stack));
    expectShort(misses);
    expectServersStacks();
}

// The small blind folds, or leaves in his turn as well. Nobody left can match more than the user's 2,000, so
// the server gives the 3,000 above to the small blind who folds, or back to the one who left: while the user
// thinks, the leaver's board shows what stands.
class FeltOfALeaver : public PayOutAfterALeave, public testing::WithParamInterface<bool> {};

TEST_P(FeltOfALeaver, ShowsWhatStandsOfHisBetAsSoonAsTheRestIsGivenBack) {
    raiseTo5000AndLeave();
    if (GetParam()) play.server.removeComputer(roomId, kSmallBlindSeat);
    untilOwnTurn();
    ASSERT_EQ(server().seats[kRaiser].bet, 2000);
    play.until([&] { return betBoard(kRaiser) == server().seats[kRaiser].bet; }, "the leaver's board lowered",
               kLongestMiss);
    play.tap("B_Fold");
    expectShort(watchUntilCleared({kUnderTheGun, kBigBlindSeat}));
    expectServersStacks();
}

INSTANTIATE_TEST_SUITE_P(GivenBack, FeltOfALeaver, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "TheNextLeavesInHisTurn" : "TheNextFolds";
                         });

using Gifts = TableTest;

// A newcomer who sat down during a hand is given chips twice, the second gift sent as the first lands: each
// shows on his label once its chip has flown there.
TEST_F(Gifts, TwoInARowToANewcomerBothShow) {
    constexpr int kGiver = 1;
    constexpr int kNewcomer = 4;
    constexpr std::int64_t kNewcomersStack = 1850;
    open({.computers = {{kGiver, 5000, Style::AlwaysCalls, ""}, {2, 5000, Style::AlwaysCalls, ""}},
          .firstButton = kGiver});
    joinAndSit(kUserSeat);
    play.until([&] { return server().phase == practice::Phase::Betting; }, "the betting", kPatience);
    play.server.seatComputer(roomId, {kNewcomer, kNewcomersStack, Style::AlwaysFolds, ""});
    play.until([&] { return play.find(seat(kNewcomer) + "/T_Value") != nullptr; }, "the newcomer");
    const auto shows = [&](std::int64_t chips) {
        return stack(kNewcomer) == localTools::ToChipString(chips, true);
    };
    std::int64_t given = 0;
    for (const std::int64_t gift : {753, 23}) {
        play.server.giveChips(roomId, kGiver, kNewcomer, gift);
        given += gift;
        play.until([&] { return shows(kNewcomersStack + given); }, "the gift on the label", kLongestMiss);
    }
    expectServersStacks();
}

}  // namespace
