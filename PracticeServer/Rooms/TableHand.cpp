// The course of a hand in time: whom the table waits for, and what happens when the wait is over.

#include <utility>

#include "PracticeServer/Rooms/Table.h"
#include "PracticeServer/Rules/ComputerPlayer.h"
#include "PracticeServer/World/Progress.h"

namespace practice {
namespace {

// How long to wait for a client that does not confirm an animation; one that is still loading never does.
constexpr std::int64_t kDealPatience = 8 * kSecond;
constexpr std::int64_t kPotPatience = 5 * kSecond;
constexpr std::int64_t kPayOutPatience = 24 * kSecond;

// The client does not confirm the public cards, and starts the turn only once they lie.
constexpr std::int64_t kTimePerPublicCard = 700;
// On top of the turn time: the client's ring starts a little after the push, and its bet takes time to come.
constexpr std::int64_t kTurnGrace = kSecond;
// Well above the sixth of a second that a package takes to decode, so that no client falls behind.
constexpr int kQuickestThought = 900;
constexpr int kSlowestThought = 1900;
constexpr std::int64_t kPauseBetweenHands = 800;

constexpr int kMostMissedTurns = 2;
constexpr int kExperienceForPlaying = 2;
constexpr int kExperienceForWinning = 6;

}  // namespace

void Table::poll() {
    const bool awaitsClients = phase_ != Phase::Waiting && phase_ != Phase::Betting;
    if (world_.now() < deadline_ && !(awaitsClients && awaited_.empty())) return;
    switch (phase_) {
        case Phase::Waiting: return startHandIfPossible();
        case Phase::Dealing: return continueBetting(0);
        case Phase::Betting: return playOverdueTurn();
        case Phase::Collecting: return hand_->isOver() ? payOut() : dealOn();
        case Phase::PayingOut: return clearTable();
    }
}

void Table::confirm(const Account& person, Ready ready) {
    if (ready == awaitedReady_) awaited_.erase(person.id);
}

void Table::bet(const Account& person, Chips amount) {
    const int seat = seatOnTurn(person);
    // The client does not know when the raising is closed to it (by a short all-in, or a raise smaller than
    // the last full raise); as at a real table, a raise then is a call.
    if (!hand_->mayRaise(seat) && amount <= stack(seat)) amount = std::min(amount, hand_->callAmount(seat));
    playBet(seat, amount);
    seats_[seat].missedTurns = 0;
}

void Table::fold(const Account& person) {
    const int seat = seatOnTurn(person);
    seats_[seat].missedTurns = 0;
    playFold(seat);
}

int Table::seatToAct() const {
    return hand_ ? hand_->seatToAct() : kNoSeat;
}

int Table::seatOnTurn(const Account& person) {
    refuseUnless(seatToAct() != kNoSeat && seatToAct() == seatOf(person.id), "STR_BET_NOT_YOUR_TURN");
    return seatToAct();
}

void Table::await(Phase phase, Ready ready, std::int64_t patience) {
    phase_ = phase;
    awaitedReady_ = ready;
    awaited_ = people_;
    deadline_ = world_.now() + patience;
}

void Table::startHandIfPossible() {
    if (game_ != Game::Holdem || (people_.empty() && belongsToHouse() && !hasSeatedPerson())) return;
    if (seatedPlayers() >= 2 && (!waitsForPerson_ || hasSeatedPerson())) startHand();
}

void Table::startHand() {
    const int size = seats_.size();
    std::vector<Chips> stacks;
    for (Seat& seat : seats_) {
        seat.dealtIn = seat.player != 0;
        stacks.push_back(seat.stack);
    }
    for (button_ = nextButton_ % size; !seats_[button_].dealtIn;) button_ = (button_ + 1) % size;
    nextButton_ = button_ + 1;

    StackedDeck stacked;
    if (!stackedDecks_.empty()) {
        stacked = stackedDecks_.front();
        stackedDecks_.pop_front();
    }
    hand_.emplace(stacks, button_, stakes().bigBlind, shuffleAndDeal(size, deckDice_, stacked));
    handStart_ = world_.now();
    pushHandStart();
    await(Phase::Dealing, Ready::Dealt, kDealPatience);
}

void Table::continueBetting(std::int64_t animation) {
    const int seat = seatToAct();
    if (seat == kNoSeat) return collectBets();
    const std::deque<Move>& script = seats_[seat].script;
    const bool answers = isComputer(seat) && (script.empty() || script.front().kind != Move::Kind::Stall);
    phase_ = Phase::Betting;
    deadline_ = world_.now() + animation +
                (answers ? playerDice_.between(kQuickestThought, kSlowestThought) : kTurnTime + kTurnGrace);
}

void Table::playOverdueTurn() {
    const int seat = seatToAct();
    Seat& own = seats_[seat];
    Move move{Move::Kind::Stall};
    if (!own.script.empty()) {
        move = own.script.front();
        own.script.pop_front();
    } else if (isComputer(seat)) {
        move = chooseMove(*hand_, own.style, playerDice_);
    } else if (++own.missedTurns >= kMostMissedTurns) {
        return vacate(seat, StandReason::TimeOut);
    }
    const bool folds =
        move.kind == Move::Kind::Fold || (move.kind == Move::Kind::Stall && hand_->callAmount(seat) > 0);
    folds ? playFold(seat) : playBet(seat, legalAmount(*hand_, move));
}

void Table::playBet(int seat, Chips amount) {
    refuseUnless(hand_->bet(seat, amount), "STR_BET_ILLEGAL");
    pushToAll("room_bet_chip", object({{"seat", seat}, {"chip", amount}, {"nextseat", seatToAct()}}));
    continueBetting(0);
}

void Table::playFold(int seat) {
    hand_->fold(seat);
    pushToAll("room_fold_poker", object({{"seat", seat}, {"nextseat", seatToAct()}}));
    continueBetting(0);
}

void Table::collectBets() {
    hand_->collectBets();
    pushToAll("room_chip_pools", object({{"chipPools", potsJson()}}));
    await(Phase::Collecting, Ready::PotsMoved, kPotPatience);
}

void Table::dealOn() {
    const Cards cards = hand_->dealStreet();
    pushStreet(cards);
    continueBetting(kTimePerPublicCard * cards.size());
}

// Everybody else has folded or left, so no card can change the outcome.
bool Table::holdsWonHand(int seat) const {
    return seats_[seat].dealtIn && phase_ != Phase::PayingOut && hand_->livePlayers() == 1 &&
           hand_->player(seat).isLive();
}

// For a winner who leaves before the hand is paid: the pot goes to his stack while he still sits, and so
// with his stack to his account. Left to the fold of his leaving, it would have no winner.
void Table::endHandEarly() {
    if (phase_ != Phase::Collecting) collectBets();
    payOut();
}

void Table::payOut() {
    const std::size_t shown = hand_->board().size();
    const std::vector<Pot> pots = hand_->settle();
    payLeavers();
    std::map<int, Json::Value> drops;
    for (int seat = 0; seat < std::ssize(seats_); ++seat) {
        if (seats_[seat].dealtIn) drops[seats_[seat].player] = recordResult(seat);
    }
    ++handsFinished_;
    pushGameOver(pots, Cards(hand_->board().begin() + shown, hand_->board().end()), drops);
    await(Phase::PayingOut, Ready::ForNextHand, kPayOutPatience);
}

// A gift that leaves a live player less than he could have matched can leave a pot that no live player can
// win, which goes back to those who put it in, also to those who have left.
void Table::payLeavers() {
    for (const auto& [seat, leaver] : std::exchange(leavers_, {})) {
        Account& account = world_.at(leaver.player);
        const Chips comesBack = hand_->player(seat).stack - leaver.stack;
        if (comesBack > 0 && !account.isComputer) grant(world_, account, catalogue::kChips, comesBack);
    }
}

// Returns the seat's "dropResult".
Json::Value Table::recordResult(int seat) {
    Account& account = world_.at(seats_[seat].player);
    const Hand::Player& player = hand_->player(seat);
    const Chips gain = player.won - player.paid;
    const bool showedDown = player.isLive() && hand_->livePlayers() > 1;
    const std::pair<Tally, std::int64_t> counts[]{
        {Tally::HandsPlayed, 1},
        {Tally::HandsWon, gain > 0},
        {Tally::Showdowns, showedDown},
        {Tally::Folds, player.folded},
        {Tally::AllIns, player.allIn},
        {Tally::ChipsWon, std::max<Chips>(0, gain)},
        {Tally::SecondsPlayed, (world_.now() - handStart_) / kSecond}};
    for (const auto& [which, amount] : counts) count(world_, account, which, amount);
    if (account.isComputer) return {};

    noteRecord(account, Tally::BiggestWin, gain);
    noteRecord(account, Tally::MostChips, account.chips + player.stack);
    if (const CardSet best = bestHand(player.cards, hand_->board());
        showedDown && best.score() > account.bestScore) {
        account.bestScore = best.score();
        account.bestHand = cardCodes(best.GetMaxCardPattern());
    }
    return rewardHand(world_, account,
                      stakes().experienceFactor * (gain > 0 ? kExperienceForWinning : kExperienceForPlaying));
}

void Table::clearTable() {
    for (int seat = 0; seat < std::ssize(seats_); ++seat) {
        seats_[seat].stack = stack(seat);
        seats_[seat].dealtIn = false;
    }
    hand_.reset();
    phase_ = Phase::Waiting;
    deadline_ = world_.now() + kPauseBetweenHands;
    for (int seat = 0; seat < std::ssize(seats_); ++seat) buyAgainOrStand(seat);
    if (seatedPlayers() < housePlayers_) seatHousePlayer();
}

}  // namespace practice
