// Random hands against the practice server, with the moments that tables seldom see: players who leave in
// turn and out of it, gifts at any moment of a round, newcomers in seats emptied during the hand, stand-ups,
// re-buys and comebacks. The felt and the action bar are compared with what the server holds and takes.

#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/TableComponents/ChipPile.h"
#include "Classes/TableComponents/ConfirmBar.h"
#include "Classes/TableComponents/ScoreBoard.h"
#include "Tests/Play/Soak/Soak.h"
#include "Tests/Play/Table/TableTest.h"

using practice::Chips;
using practice::Phase;
using table::room;

namespace {

// Once the chips have landed, the longest that the felt or a button may differ from the server, in seconds.
constexpr double kLongestMiss = 2.5;
// A tap waits until the client has had the time to take in what the server sent last.
constexpr double kQuietBeforeATap = 0.5;
// What the server answers to a move of the user, at the latest.
constexpr double kAnswerTime = 3;

constexpr Chips kBigBlind = 100;  // at level 1
constexpr int kSliderTag = 2063;
constexpr double kLookTime = 0.1;  // between two looks at the table
constexpr int kFirstBetBoardTag = 2021;
constexpr int kFirstPotTag = 2013;
constexpr int kMostSeats = 9;

// How long something has been wrong without a break, in the client's time; excused looks do not count, but
// do not end the wrong either.
class Miss {
public:
    void note(const std::string& wrong, bool excused) {
        if (wrong.empty()) {
            wrongFor_ = 0;
            return;
        }
        if (!excused) wrongFor_ += kLookTime;
        what_ = wrong;
    }
    bool isTooLong() const { return wrongFor_ > kLongestMiss; }
    const std::string& what() const { return what_; }
    void forget() { wrongFor_ = 0; }

private:
    double wrongFor_ = 0;
    std::string what_;
};

// A move of the user that the server has yet to answer, and what the server should take for it.
struct Pending {
    enum Kind { kNone, kFold, kCheckOrFold, kCall, kRaise, kAllIn } kind = kNone;
    Chips raise = 0;  // of a raise: the amount that the slider showed
    double waited = 0;
};

const char* nameOf(Pending::Kind kind) {
    constexpr const char* kNames[] = {"nothing", "fold", "check or fold", "call", "raise", "all in"};
    return kNames[kind];
}

class Corners : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        play.server.user().chips = 1'000'000'000;
        play.server.keepRecords(false);
        config().setautofill(true);  // so that the user buys in again when broke
        std::printf("seed %u\n", soakSeed());
        std::fflush(stdout);
    }

    // Plays hands at a table of this size until that many have ended.
    void playHands(int seats, int hands) {
        seats_ = seats;
        practice::TableSetup setup{.seats = seats, .firstButton = below(seats)};
        const int own = below(seats);
        for (int number = 0; number < seats; ++number) {
            if (number != own && below(4) > 0) setup.computers.push_back(aComputer(number));
        }
        open(setup);
        fillUp(own);
        play.server.filterOutgoing([this](practice::Received& package) { return note(package); });
        config().setmSitDown_Chip(aBuyIn());
        joinAndSit(own);
        const int goal = server().handsFinished + hands;
        const auto isDone = [&] {
            const practice::TableView view = server();
            return view.handsFinished >= goal && view.phase == Phase::Waiting;
        };
        while (!isDone() && !HasFailure()) {
            // A wait that gives up is named by its hand and step, as any other failure.
            try {
                step();
            } catch (const std::runtime_error& error) {
                fail(error.what());
            }
        }
        play.server.filterOutgoing({});
        leaveTheRoom();
    }

    int below(int limit) { return static_cast<int>(dice_() % limit); }
    bool oneIn(int chances) { return below(chances) == 0; }

    practice::ComputerSeat aComputer(int number) {
        constexpr practice::Style kStyles[] = {Style::ByStrength,  Style::ByStrength,  Style::AlwaysCalls,
                                               Style::AlwaysCalls, Style::AlwaysAllIn, Style::AlwaysFolds};
        // Short stacks make all-ins and side pots. Whoever is left with less than the big blind buys in
        // again, or stands up when he brought less than the least buy-in.
        const Chips stack = kBigBlind + kBigBlind / 2 * below(oneIn(2) ? 20 : 120);
        return {number, stack, kStyles[below(static_cast<int>(std::size(kStyles)))], "", stack};
    }

    Chips aBuyIn() { return 2000 + 500 * below(16); }

    // ---- What the server sends, by hand and step --------------------------------------------------------

    bool note(const practice::Received& package) {
        if (package.name == "ping_pong") return true;
        if (package.name == "room_game_start") {
            play.server.user().experience = 0;  // no level-up card covers the buttons
            ++hand_;
            push_ = 0;
            leftThisHand_.clear();
        }
        if (package.name == "room_game_start" || package.name == "room_chip_pools") unseenBets_.clear();
        // A label has its time from the latest push that changed that stack at the server: a gift shows once
        // its chip has flown there, and one sent as the last lands, or chips given back at a gathering while
        // a gift flies, keep the label behind for both.
        const practice::TableView now = server();
        for (int number = 0; number < std::ssize(now.seats); ++number) {
            if (now.seats[number].stack != serverStacks_[number]) stacks_[number].forget();
            serverStacks_[number] = now.seats[number].stack;
        }
        // The snapshot of a join names the players who sit, and not the bets of those who left this round:
        // the client knows only those whose leave it saw in the same round.
        if (package.name == "room_stand_up") seenLeaves_[package.body["seat"].asInt()] = roundAtTheServer();
        if (package.name == "room_join_room") {
            const practice::TableView view = server();
            for (int number = 0; number < std::ssize(view.seats); ++number) {
                const auto seen = seenLeaves_.find(number);
                const bool isSeen = seen != seenLeaves_.end() && seen->second == roundAtTheServer() &&
                                    view.phase == Phase::Betting;
                if (view.seats[number].playerId == 0 && view.seats[number].bet > 0 && !isSeen)
                    unseenBets_.insert(number);
            }
        }
        ++push_;
        lastPush_ = package.name + " " + json::compact(package.body);
        lastPush_.pop_back();  // the line feed
        remember("step " + std::to_string(push_) + ": " + lastPush_);
        sincePush_ = 0;
        if (package.name == "room_bet_chip" || package.name == "room_fold_poker") answer(package);
        offer_ = server().userOffer;  // after what the push tells
        return true;
    }

    // The hand and the betting round that the server is in.
    std::pair<int, std::size_t> roundAtTheServer() {
        const practice::TableView view = server();
        return {view.handsFinished, view.board.size()};
    }

    // The user's move comes back as what the server took.
    void answer(const practice::Received& package) {
        const int number = package.body["seat"].asInt();
        if (number != ownSeat_) return;
        // A move that the user armed in advance, and the protocol played.
        if (pending_.kind == Pending::kNone) pending_.kind = armed_;
        if (pending_.kind == Pending::kNone) return;
        const bool folded = package.name == "room_fold_poker";
        const Chips took = folded ? -1 : package.body["chip"].asInt64();
        const practice::Offer& offer = offer_;
        const bool raisingOpen = offer.leastRaise > 0;
        Chips expected = took;
        switch (pending_.kind) {
            case Pending::kNone:
            case Pending::kFold: expected = -1; break;
            case Pending::kCheckOrFold: expected = offer.call == 0 ? 0 : -1; break;
            case Pending::kCall: expected = offer.call; break;
            case Pending::kAllIn: expected = raisingOpen ? offer.mostRaise : offer.call; break;
            // The client cannot know that the raising is closed to it: the server then takes a raise as a
            // call.
            case Pending::kRaise: expected = raisingOpen ? pending_.raise : offer.call; break;
        }
        if (took != expected) {
            fail(std::string("the ") + nameOf(pending_.kind) + " moved " + std::to_string(took) +
                 " at the server, which would take " + std::to_string(expected) + " (-1: a fold)");
        }
        pending_ = {};
    }

    // ---- One look ---------------------------------------------------------------------------------------

    // Some frames, and a look at the table.
    void step() {
        for (int frame = 0; frame < kFramesALook; ++frame) {
            play.frame();
            noteArmedPreset();
        }
        sincePush_ += kLookTime;
        if (!isRunningScreen(SceneId::HoldemTable) || !play.find("UserChipLayer")) return;
        const practice::TableView view = server();
        ownSeat_ = view.userSeat;
        // Such as a move that the server refused.
        if (const std::string box = whatCovers(); !box.empty()) return fail("the table is" + box);
        if (view.userSeat != kNoSeat && play.find("bt_sit"))
            return fail("the buy-in box stays over the table of a seated user");
        closeLevelUpCard();
        look(view);
        if (HasFailure()) return;
        if (pending_.kind != Pending::kNone) {
            pending_.waited += kLookTime;
            if (play.server.illegalActions() > illegal_)
                fail("the server refused the user's " + std::string(nameOf(pending_.kind)));
            if (pending_.waited > kAnswerTime)
                fail(std::string("the ") + nameOf(pending_.kind) + " sent nothing," + whatCovers());
            return;
        }
        // Nothing happens while an armed move is about to be played: the client could not know of it in time.
        const bool isPlayedForTheUser = armed_ != Pending::kNone && view.seatToAct == view.userSeat;
        if (!isPlayedForTheUser && oneIn(kLooksBetweenEvents)) return event(view);
        if (sincePush_ < kQuietBeforeATap) return;
        if (isOwnTurn(view)) {
            if (oneIn(kLooksBeforeAMove)) move();
        } else if (view.userSeat != kNoSeat && view.seatToAct != view.userSeat &&
                   view.seats[view.userSeat].inHand && oneIn(kLooksBetweenPresets)) {
            armAPreset();
        }
    }

    static constexpr int kFramesALook = static_cast<int>(kLookTime / Play::kFrameTime + 0.5);
    static constexpr int kLooksBetweenEvents = 25;
    static constexpr int kLooksBeforeAMove = 4;
    static constexpr int kLooksBetweenPresets = 40;

    bool isOwnTurn(const practice::TableView& view) {
        return view.phase == Phase::Betting && view.seatToAct == view.userSeat && view.userSeat != kNoSeat &&
               room().roomState == RoomStateWord::Betting && table::userIsToAct() && hasRing(view.userSeat);
    }

    // ---- The checks -------------------------------------------------------------------------------------

    const ScoreBoard* board(int number) {
        return play.node("UserChipLayer").childByTag<ScoreBoard>(kFirstBetBoardTag + number);
    }

    std::vector<Chips> shownPots() {
        std::vector<Chips> amounts;
        for (int index = 0; index < Room_Info::kMaxPots; ++index) {
            const auto* pile = play.node("PublicChipLayer").childByTag<ChipPile>(kFirstPotTag + index);
            if (pile && pile->getChipPileValue() > 0) amounts.push_back(pile->getChipPileValue());
        }
        return amounts;
    }

    bool chipsFly() { return countIn("FalshLayer") > 0 || countIn("PublicFalshLayer") > 0; }

    void look(const practice::TableView& view) {
        const std::vector<Chips> felt = shownPots();
        // The stacks are paid pot by pot; once no pot is left, each is the server's.
        const bool payingOut = view.phase == Phase::PayingOut && (!felt.empty() || chipsFly());
        std::string bets;
        for (int number = 0; number < std::ssize(view.seats); ++number) {
            const practice::SeatView& each = view.seats[number];
            const bool shown = play.find(seat(number) + "/T_Value") != nullptr;
            std::string stackMiss;
            if (shown != (each.playerId != 0)) {
                stackMiss = shown ? " shows a player" : " shows nobody";
            } else if (shown && stack(number) != localTools::ToChipString(each.stack, true)) {
                stackMiss = " shows " + stack(number) + " of " + std::to_string(each.stack);
            }
            stacks_[number].note(
                stackMiss.empty() ? "" : "stacks: seat " + std::to_string(number) + stackMiss, payingOut);
            const ScoreBoard* shownBet = board(number);
            const Chips bet = shownBet ? shownBet->getmValue() : 0;
            const Chips standing = unseenBets_.contains(number) ? 0 : each.bet;
            if (bet != standing)
                bets += " seat " + std::to_string(number) + " bets " + std::to_string(bet) + " of " +
                        std::to_string(standing) + ";";
        }
        std::vector<Chips> held;
        std::ranges::copy_if(view.pots, std::back_inserter(held), [](Chips pot) { return pot > 0; });
        std::string pots;
        if (felt != held) pots = " the pots show " + listOf(felt) + " of " + listOf(held);

        bets_.note(bets.empty() ? "" : "bet boards:" + bets, payingOut || chipsFly());
        pots_.note(pots.empty() ? "" : "pots:" + pots, payingOut || chipsFly());
        buttons_.note(wrongButtons(view), false);
        for (const Miss* miss : allMisses()) {
            if (miss->isTooLong()) return fail(miss->what());
        }
    }

    // While the user can act, the call button names what a call takes at the server, and is the user's
    // choice unless the call takes every chip.
    std::string wrongButtons(const practice::TableView& view) {
        if (view.phase != Phase::Betting || view.userSeat == kNoSeat) return {};
        const practice::SeatView& own = view.seats[view.userSeat];
        if (!own.inHand || own.stack == 0) return {};
        const Chips call = view.userOffer.call;
        const std::string expected = call > 0 && call < own.stack
                                         ? formatText("STR_COREPLAY_BUTTON_CALL", table::chipText(call))
                                         : textOf("STR_COREPLAY_BUTTON_CHECK");
        const std::string shown = play.text("B_Check/T_Check");
        if (shown != expected) return "the call button says \"" + shown + "\" of \"" + expected + "\"";
        if (isOwnTurn(view) && isEnabled("B_Check") != (call < own.stack))
            return std::string("the call button is ") + (isEnabled("B_Check") ? "usable" : "greyed") +
                   " with a call of " + std::to_string(call) + " from " + std::to_string(own.stack);
        return {};
    }

    static std::string listOf(const std::vector<Chips>& amounts) {
        std::string text = "[";
        for (const Chips amount : amounts) text += (text.size() > 1 ? ", " : "") + std::to_string(amount);
        return text + "]";
    }

    void did(const std::string& event) {
        lastEvent_ = event;
        remember(event);
    }

    // The latest steps and events, for the report of a failure.
    void remember(const std::string& line) {
        constexpr std::size_t kLines = 16;
        history_.push_back("hand " + std::to_string(hand_) + ", " + line);
        if (history_.size() > kLines) history_.pop_front();
    }

    void fail(const std::string& what) {
        std::string story;
        for (const std::string& line : history_) story += "\n    " + line;
        ADD_FAILURE() << "seed " << soakSeed() << ", hand " << hand_ << " at " << seats_ << " seats, step "
                      << push_ << " (" << lastPush_ << "), last event: " << lastEvent_ << ": " << what
                      << "\nbefore:" << story;
        play.snap("corners-failure");
    }

    static std::string textsUnder(const platform::Node& node) {
        std::string texts = node.shownText();
        for (const platform::Node* child : node.children()) {
            if (const std::string more = textsUnder(*child); !more.empty())
                texts += (texts.empty() ? "" : " / ") + more;
        }
        return texts;
    }

    // A box that takes the touches, and what it says.
    std::string whatCovers() {
        constexpr int kTipsBoxTag = 8999;
        const platform::Node* box = play.find("#" + std::to_string(kTipsBoxTag));
        return box ? " under a box that says \"" + oneLine(textsUnder(*box)) + "\"" : "";
    }

    // ---- The user's moves -------------------------------------------------------------------------------

    ConfirmBar& slider() { return *play.node("ButtonLayer").childByTag<ConfirmBar>(kSliderTag); }

    void move() {
        illegal_ = play.server.illegalActions();
        switch (below(10)) {
            case 0: return press("B_Fold", Pending::kFold);
            case 1:
            case 2:
            case 3: return press("B_Check", Pending::kCall);
            case 4: return press("B_All_In", Pending::kAllIn);
            default: return raise();
        }
    }

    void press(const std::string& button, Pending::Kind kind) {
        if (!isEnabled(button)) return press("B_Fold", Pending::kFold);
        pending_ = {.kind = kind};
        did(std::string("the user's ") + nameOf(kind));
        play.tap(button);
    }

    // Out of turn the buttons arm a move in advance, which the protocol plays at the turn.
    struct Preset {
        const char* button;
        Pending::Kind kind;
        bool (ClientProtocol::*isArmed)() const;
    };
    static constexpr Preset kPresets[] = {
        {"B_Fold", Pending::kCheckOrFold, &ClientProtocol::getm_autoFold},
        {"B_Check", Pending::kCall, &ClientProtocol::getm_autoCall},
        {"B_Raise", Pending::kCall, &ClientProtocol::getm_callAny},
        {"B_All_In", Pending::kAllIn, &ClientProtocol::getm_autoAllin},
    };

    Pending::Kind armedPreset() {
        for (const Preset& preset : kPresets) {
            if (std::invoke(preset.isArmed, table::protocol())) return preset.kind;
        }
        return Pending::kNone;
    }

    // The protocol plays the armed move and the bar withdraws it in one frame, which may come before the
    // server's answer: a withdrawn move counts for a few frames more.
    void noteArmedPreset() {
        constexpr int kFramesToAnswer = 3;
        if (const Pending::Kind kind = armedPreset(); kind != Pending::kNone) {
            armed_ = kind;
            framesSinceArmed_ = 0;
        } else if (++framesSinceArmed_ > kFramesToAnswer) {
            armed_ = Pending::kNone;
        }
    }

    void armAPreset() {
        const Preset& preset = kPresets[below(static_cast<int>(std::size(kPresets)))];
        if (!isEnabled(preset.button)) return;
        const bool disarms = std::invoke(preset.isArmed, table::protocol());
        did(std::string(disarms ? "the user disarms " : "the user arms ") + preset.button);
        play.tap(preset.button);
        noteArmedPreset();
    }

    // By the least amount, a quick raise or a place on the slider.
    void raise() {
        if (!isEnabled("B_Raise")) return press("B_Check", Pending::kCall);
        play.tap("B_Raise");
        if (!slider().getIsShow()) return fail("the raise button opens no slider," + whatCovers());
        const int way = below(4);
        if (way == 1) {
            const std::string quick = "B_Bet" + std::to_string(1 + below(4));
            if (play.find(quick)) play.tap(quick);
        } else if (way == 2) {
            play.slideTo("BetBar", static_cast<float>(ConfirmBar::ConfirmBar_MinPercent +
                                                      below(ConfirmBar::ConfirmBar_MaxPercent -
                                                            ConfirmBar::ConfirmBar_MinPercent + 1)));
        }
        pending_ = {.kind = Pending::kRaise, .raise = slider().getCurValue()};
        did("the user's raise of " + std::to_string(pending_.raise));
        play.tap("B_Raise");
    }

    // ---- What others do ---------------------------------------------------------------------------------

    std::vector<int> seatsWhere(const practice::TableView& view, const std::function<bool(int)>& test) {
        std::vector<int> found;
        for (int number = 0; number < std::ssize(view.seats); ++number) {
            if (test(number)) found.push_back(number);
        }
        return found;
    }

    int anyOf(const std::vector<int>& seats) {
        return seats.empty() ? kNoSeat : seats[below(static_cast<int>(seats.size()))];
    }

    void event(const practice::TableView& view) {
        const auto isEmpty = [&](int number) { return view.seats[number].playerId == 0; };
        switch (below(10)) {
            case 0:
            case 1: return leave(view);
            case 2:
            case 3:
            case 4: return gift(view);
            case 5:
            case 6:
                // Into a seat that somebody left in this hand, where his bet may still stand.
                if (const int newcomer = anyOf(
                        seatsWhere(view,
                                   [&](int number) {
                                       return isEmpty(number) && (leftThisHand_.contains(number) || oneIn(3));
                                   }));
                    newcomer != kNoSeat) {
                    did("a newcomer sits at seat " + std::to_string(newcomer));
                    play.server.seatComputer(roomId, aComputer(newcomer));
                }
                return;
            // Not while a move is armed, which could be played as the user goes.
            case 7:
                if (armed_ != Pending::kNone) return;
                return view.userSeat == kNoSeat ? sitDown(view) : standUp();
            case 8: return oneIn(3) && armed_ == Pending::kNone ? comeBack() : fillUp();
            default: return;
        }
    }

    // In turn, out of turn as the one who bet most, or any other player.
    void leave(const practice::TableView& view) {
        const auto isComputer = [&](int number) {
            return view.seats[number].playerId != 0 && number != view.userSeat;
        };
        int leaver = anyOf(seatsWhere(view, isComputer));
        const int way = below(3);
        if (way == 0 && view.seatToAct != kNoSeat && isComputer(view.seatToAct)) leaver = view.seatToAct;
        if (way == 1) {
            const auto most = std::ranges::max_element(view.seats, {}, &practice::SeatView::bet);
            if (isComputer(static_cast<int>(most - view.seats.begin())) && most->bet > 0)
                leaver = static_cast<int>(most - view.seats.begin());
        }
        if (leaver == kNoSeat) return;
        did("seat " + std::to_string(leaver) +
            (leaver == view.seatToAct ? " leaves in turn" : " leaves out of turn"));
        leftThisHand_.insert(leaver);
        play.server.removeComputer(roomId, leaver);
    }

    void gift(const practice::TableView& view) {
        const auto isSeated = [&](int number) { return view.seats[number].playerId != 0; };
        const auto canGive = [&](int number) { return isSeated(number) && view.seats[number].stack > 1; };
        const int from = anyOf(seatsWhere(view, canGive));
        const int to =
            anyOf(seatsWhere(view, [&](int number) { return isSeated(number) && number != from; }));
        if (from == kNoSeat || to == kNoSeat) return;
        // Often just what the receiver lacks to call, or a little more or less.
        // Between hands the giver keeps a blind, as a player with less would not be dealt in.
        const Chips most = view.seats[from].stack - (view.phase == Phase::Waiting ? kBigBlind : 1);
        if (most < 1) return;
        Chips chips = 1 + below(static_cast<int>(std::min<Chips>(most, 1'000'000)));
        const Chips highest = std::ranges::max(view.seats, {}, &practice::SeatView::bet).bet;
        if (const Chips lack = highest - view.seats[to].bet - view.seats[to].stack; lack > 0 && oneIn(2))
            chips = std::clamp<Chips>(lack + below(3) - 1, 1, most);
        did("seat " + std::to_string(from) + " gives " + std::to_string(chips) + " to seat " +
            std::to_string(to));
        play.server.giveChips(roomId, from, to, chips);
    }

    // Keeps at least two other players at the table, so that hands go on; none in the seat that the user is
    // about to take.
    void fillUp(int keepFree = kNoSeat) {
        const practice::TableView view = server();
        std::vector<int> empty;
        int others = 0;
        for (int number = 0; number < std::ssize(view.seats); ++number) {
            if (view.seats[number].playerId == 0) {
                empty.push_back(number);
            } else if (number != view.userSeat) {
                ++others;
            }
        }
        std::ranges::shuffle(empty, dice_);
        std::erase(empty, keepFree);
        for (; others < 2 && !empty.empty(); ++others, empty.pop_back())
            play.server.seatComputer(roomId, aComputer(empty.back()));
        did("the table is filled up");
    }

    // The client counts the experience of every hand, which the server forgets at its start: the client
    // may show a new level that the server never gave, and the card takes the touches until closed.
    void closeLevelUpCard() {
        if (!play.find("LevelUp/Button")) return;
        did("the user closes the level-up card");
        play.tap("LevelUp/Button");
        play.waitGone("LevelUp");
    }

    // By the table's menu. A level-up card that comes up meanwhile takes the taps: the user closes it and
    // chooses again.
    void chooseUntil(const std::string& item, const std::function<bool()>& isAnswered,
                     const std::string& what, double patience = Play::kPatience) {
        constexpr int kTries = 3;
        for (int attempt = 1; attempt <= kTries; ++attempt) {
            closeLevelUpCard();
            isEnabled(item) ? play.tap(item) : choose(item);  // the menu may still be open
            play.until([&] { return isAnswered() || play.find("LevelUp/Button"); }, what, patience);
            if (isAnswered()) return;
        }
        throw std::runtime_error("gave up waiting for " + what + " behind level-up cards");
    }

    void answerYes() {
        play.until([&] { return play.find("bt_yes") != nullptr; }, "the box that asks", kAnswerTime);
        closeLevelUpCard();
        play.tap("bt_yes");
    }

    // A player who sits is asked first.
    void leaveTheRoom() {
        chooseUntil(
            "Exit", [&] { return isRunningScreen(SceneId::RoomList) || play.find("bt_yes"); }, "the way out");
        if (!isRunningScreen(SceneId::RoomList)) answerYes();
        play.waitScreen(SceneId::RoomList);
    }

    // By the table's menu, in turn or out of it.
    void standUp() {
        did("the user stands up");
        chooseUntil(
            "SitUp", [&] { return play.find("bt_yes") != nullptr; }, "the box that asks", kAnswerTime);
        answerYes();
        play.until([&] { return server().userSeat == kNoSeat && room().ownSeat < 0; }, "the stand-up");
        forgetMisses();
    }

    // By a tap on an empty seat and the buy-in box.
    void sitDown(const practice::TableView& view) {
        // Empty on both sides: a tap on a player opens his card instead.
        const int seatNumber = anyOf(seatsWhere(view, [&](int number) {
            return view.seats[number].playerId == 0 && !play.find(seat(number) + "/T_Value");
        }));
        if (seatNumber == kNoSeat) return;
        did("the user sits down at seat " + std::to_string(seatNumber));
        config().setmSitDown_Chip(aBuyIn());
        play.tap(seat(seatNumber));
        play.until([&] { return play.find("bt_sit") != nullptr; }, "the buy-in box", kAnswerTime);
        play.sleep(kQuietBeforeATap);
        play.tap("bt_sit");
        play.until([&] { return server().userSeat == seatNumber && room().ownSeat == seatNumber; },
                   "the sit-down");
        play.sleep(kQuietBeforeATap);  // the box slides away
        forgetMisses();
    }

    // Out of the room and back, or by a link that drops.
    void comeBack() {
        // A player who sits comes back to his seat after a new login.
        if (room().ownSeat >= 0 && oneIn(2)) {
            did("the link drops and the user comes back");
            reconnect();
        } else {
            did("the user leaves the room and comes back");
            leaveTheRoom();
            play.settle();
            fillUp();
            const practice::TableView view = server();
            const int free =
                anyOf(seatsWhere(view, [&](int number) { return view.seats[number].playerId == 0; }));
            if (free == kNoSeat) {
                joinAndWatch();
                config().setsitDown_auto(true);
            } else {
                joinAndSit(free);
            }
        }
        forgetMisses();
    }

    // What was wrong before a wait in which nobody looked is looked at afresh.
    void forgetMisses() {
        for (Miss* miss : allMisses()) miss->forget();
    }

    std::vector<Miss*> allMisses() {
        std::vector<Miss*> all{&bets_, &pots_, &buttons_};
        for (Miss& each : stacks_) all.push_back(&each);
        return all;
    }

    std::mt19937 dice_{soakSeed()};
    int seats_ = 0;
    int hand_ = 0;
    int push_ = 0;
    int ownSeat_ = kNoSeat;
    int illegal_ = 0;
    std::string lastPush_;
    std::string lastEvent_ = "none";
    std::deque<std::string> history_;
    std::set<int> leftThisHand_;
    std::set<int> unseenBets_;  // of players who left before the user joined, until the bets are gathered
    std::map<int, std::pair<int, std::size_t>> seenLeaves_;  // by seat, in which round
    double sincePush_ = 0;
    Pending pending_;
    practice::Offer offer_;  // what the server would take, after the latest push
    Pending::Kind armed_ = Pending::kNone;
    int framesSinceArmed_ = 0;
    // Each label follows its own gifts and pay-outs: one seat's wrong does not go on in another's.
    std::array<Miss, kMostSeats> stacks_;
    std::array<Chips, kMostSeats> serverStacks_{};  // as the latest push left them
    Miss bets_, pots_, buttons_;
};

// POKER_SOAK: hands at each of a table of five and one of nine.
TEST_F(Corners, TheFeltAndTheButtonsAreTheServersAfterEveryPush) {
    const int hands = soakSize(5);
    for (const int seats : {5, 9}) {
        playHands(seats, hands);
        if (HasFailure()) break;
    }
    std::printf("%d hands\n", hand_);
}

}  // namespace
