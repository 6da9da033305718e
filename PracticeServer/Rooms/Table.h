#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>

#include "PracticeServer/Rules/Hand.h"
#include "PracticeServer/World/World.h"

namespace practice {

enum class Game { Holdem, PokDeng };

// The "confirm" of "room_game_ready": what the client has finished showing.
enum class Ready { Joined = 1, ForNextHand, Dealt, PotsMoved };

// A room with its seats and its onlookers. It runs one hand after another at the pace of the clients in it,
// and rests while no person is there. A pok deng table seats players but never deals: the client has no
// messages for that game's hands.
class Table {
public:
    static constexpr int kBankerSeat = 9;  // of pok deng

    struct Seat {
        int player = 0;   // 0: empty
        Chips stack = 0;  // while dealt in, the hand holds the stack
        Chips buyIn = 0;
        bool buysAgain = false;
        bool dealtIn = false;
        int missedTurns = 0;
        Style style = Style::ByStrength;
        std::deque<Move> script;
    };

    // A house table keeps its number of computer players up; a table that a test set up is left as it is.
    Table(World& world, int id, Game game, const TableSetup& setup);
    void fillWithHousePlayers(int number);

    int id() const { return id_; }
    Game game() const { return game_; }
    int level() const { return level_; }
    const catalogue::Stakes& stakes() const { return catalogue::kStakes.at(level_ - 1); }
    const std::vector<Seat>& seats() const { return seats_; }
    const std::set<int>& people() const { return people_; }
    bool belongsToHouse() const { return housePlayers_ > 0; }
    int seatedPlayers() const;
    bool isFull() const { return seatedPlayers() == std::ssize(seats_); }
    int seatOf(int player) const;  // kNoSeat for an onlooker
    bool holds(int player) const { return people_.contains(player) || seatOf(player) != kNoSeat; }
    Chips stack(int seat) const;
    TableView view(int user) const;

    // What people ask for. These throw a Refusal.
    void join(Account& person);
    void sitDown(Account& person, std::int64_t seat, Chips buyIn, bool buysAgain);
    void standUp(const Account& person);
    void leave(const Account& person);
    void confirm(const Account& person, Ready ready);
    void bet(const Account& person, Chips amount);
    void fold(const Account& person);
    void giveChips(int fromSeat, int toSeat, Chips amount);

    // A seat is kept, and played by the time-outs, until its player is back or has missed too many turns.
    void onDisconnect(int person);
    void poll();
    void pushToAll(const std::string& name, const Json::Value& body, const std::string& ext = {});

    // An invited computer player sits down if it is online and a seat is free.
    void welcomeComputer(const Account& player);
    void seatComputer(const ComputerSeat& computer);
    void removeComputer(int seat);
    void stackDeck(const StackedDeck& deck) { stackedDecks_.push_back(deck); }
    void scriptSeat(int seat, const std::vector<Move>& moves);

private:
    enum class StandReason { OwnChoice = 1, Broke, TimeOut };

    // TableSeats.cpp
    int freeSeat(std::int64_t wanted) const;
    void occupy(int seat, Seat occupant);
    void vacate(int seat, StandReason reason);
    void seatHousePlayer();
    void buyAgainOrStand(int seat);
    bool isComputer(int seat) const;
    bool hasSeatedPerson() const;

    // TableHand.cpp
    void await(Phase phase, Ready ready, std::int64_t patience);
    void startHandIfPossible();
    void startHand();
    void continueBetting(std::int64_t animation);
    void playOverdueTurn();
    void playBet(int seat, Chips amount);
    void playFold(int seat);
    void collectBets();
    void dealOn();
    bool holdsWonHand(int seat) const;
    void endHandEarly();
    void payOut();
    void payLeavers();
    Json::Value recordResult(int seat);
    void clearTable();
    int seatToAct() const;
    int seatOnTurn(const Account& person);

    // TableMessages.cpp
    struct PushNames {
        const char* join;
        const char* sitDown;
        const char* standUp;
        const char* exit;
    };
    const PushNames& pushNames() const;
    Json::Value seatJson(int seat) const;
    Json::Value potsJson() const;
    Json::Value roomJson() const;
    Json::Value snapshotFor(const Account& person) const;
    Json::Value withHandType(Json::Value body, int seat) const;
    void pushHandStart();
    void pushStreet(const Cards& cards);
    void pushGameOver(const std::vector<Pot>& pots, const Cards& lastCards,
                      const std::map<int, Json::Value>& drops);

    static constexpr std::int64_t kTurnTime = 15 * kSecond;

    World& world_;
    int id_;
    Game game_;
    int level_;
    bool waitsForPerson_;
    int housePlayers_ = 0;
    Dice deckDice_;  // apart from the players' dice, so that the cards do not depend on the play
    Dice playerDice_;
    std::vector<Seat> seats_;
    std::set<int> people_;  // seated or looking on
    std::deque<StackedDeck> stackedDecks_;

    struct Leaver {
        int player;
        Chips stack;  // that went to the account
    };

    std::optional<Hand> hand_;
    std::map<int, Leaver> leavers_;  // by seat: who left during the hand
    int button_ = kNoSeat;
    int nextButton_;
    int handsFinished_ = 0;
    std::int64_t handStart_ = 0;

    Phase phase_ = Phase::Waiting;
    std::int64_t deadline_ = 0;  // when the phase, or the turn, ends at the latest
    Ready awaitedReady_ = Ready::ForNextHand;
    std::set<int> awaited_;  // who has not sent it yet
};

}  // namespace practice
