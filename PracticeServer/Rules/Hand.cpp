#include "PracticeServer/Rules/Hand.h"

#include <algorithm>
#include <set>
#include <utility>

namespace practice {
namespace {

constexpr std::size_t kFlopSize = 3;

Chips inPlay(const Hand::Player& each, bool withBets) {
    return each.inPots() + (withBets ? each.bet : 0);
}

}  // namespace

Hand::Hand(const std::vector<Chips>& stacks, int button, Chips bigBlind, Deal deal)
    : players_(stacks.size()),
      fullBoard_(std::move(deal.board)),
      button_(button),
      bigBlind_(bigBlind),
      highestBet_(bigBlind),
      lastRaise_(bigBlind) {
    for (std::size_t seat = 0; seat < stacks.size(); ++seat) {
        if (stacks[seat] <= 0) continue;
        players_[seat] = {.dealtIn = true, .stack = stacks[seat], .cards = std::move(deal.holeCards[seat])};
    }
    const bool isHeadsUp = livePlayers() == 2;
    smallBlindSeat_ = isHeadsUp ? button : seatAfter(button);
    bigBlindSeat_ = seatAfter(smallBlindSeat_);
    putIn(smallBlindSeat_, std::min(bigBlind / 2, stacks[smallBlindSeat_]));
    putIn(bigBlindSeat_, std::min(bigBlind, stacks[bigBlindSeat_]));
    passTurnFrom(bigBlindSeat_);
}

int Hand::livePlayers() const {
    return std::ranges::count_if(players_, &Player::isLive);
}

Chips Hand::chipsInPlay() const {
    Chips total = 0;
    for (const Player& each : players_) total += each.inPots() + each.bet;
    return total;
}

Chips Hand::largestUsefulBet(int seat) const {
    const Player& own = players_.at(seat);
    Chips matchable = 0;
    for (const Player& other : players_) {
        if (&other == &own || !other.isLive()) continue;
        matchable = std::max(matchable, other.bet + (other.allIn ? 0 : other.stack));
    }
    return std::clamp<Chips>(matchable - own.bet, 0, own.stack);
}

Chips Hand::callAmount(int seat) const {
    return std::min(highestBet_ - players_.at(seat).bet, largestUsefulBet(seat));
}

// The last raise once more, or twice the call, which the client offers and which can be less.
Chips Hand::smallestRaise(int seat) const {
    const Chips call = callAmount(seat);
    return call == 0 ? bigBlind_ : call + std::min(call, lastRaise_);
}

// Short all-ins that add up to a full raise open the raising again, as one full raise does.
bool Hand::mayRaise(int seat) const {
    const Player& own = players_.at(seat);
    const bool isOpen = !own.hasActed || highestBet_ - own.answered >= lastRaise_;
    return isOpen && largestUsefulBet(seat) > callAmount(seat);
}

bool Hand::bet(int seat, Chips amount) {
    if (seat == kNoSeat || seat != seatToAct_) return false;
    Player& own = players_[seat];
    if (amount != callAmount(seat)) {
        const bool isAllowed = amount >= smallestRaise(seat) || amount >= largestUsefulBet(seat);
        if (!mayRaise(seat) || amount > own.stack || !isAllowed) return false;
        // Only a rise of at least the last full raise lets those who have acted raise again: twice a call
        // that is smaller than the last raise is allowed, but is not a full raise.
        if (const Chips rise = own.bet + amount - highestBet_; rise >= lastRaise_) {
            lastRaise_ = rise;
            for (Player& each : players_) each.hasActed = false;
        }
    }
    putIn(seat, amount);
    own.hasActed = true;
    own.answered = highestBet_;
    passTurnFrom(seat);
    return true;
}

void Hand::fold(int seat) {
    Player& own = players_.at(seat);
    if (!own.isLive() || livePlayers() == 1) return;
    const bool mostHeldTheHighest = mostBet() == highestBet_;
    giveBackUnmatched(seat);
    payUncontestedPots(seat);
    own.folded = true;
    // What the others are asked to call comes down with a bet that went back or into the pots.
    if (mostHeldTheHighest) highestBet_ = mostBet();
    if (seatToAct_ != kNoSeat && !owesAction(seatToAct_)) passTurnFrom(seatToAct_);
}

void Hand::collectBets() {
    giveBackUnmatched();
    for (Player& each : players_) {
        each.paid += std::exchange(each.bet, 0);
        each.hasActed = false;
    }
    highestBet_ = 0;
    lastRaise_ = bigBlind_;
    for (const Layer& layer : layers()) splits_.insert(layer.floor);
}

std::vector<Pot> Hand::pots() const {
    std::vector<Pot> pots;
    for (Layer& layer : layers()) pots.push_back(std::move(layer.pot));
    return pots;
}

std::set<Chips> Hand::caps(bool withBets) const {
    const auto amount = [withBets](const Player& each) { return inPlay(each, withBets); };
    const Chips most = amount(std::ranges::max(players_, {}, amount));
    const Chips liveReach = std::ranges::max(players_, {}, &Player::reach).reach();
    std::set<Chips> caps(splits_.begin(), splits_.lower_bound(most));
    caps.insert(most);
    for (const Player& each : players_) {
        if (each.allIn && (withBets || each.bet == 0)) caps.insert(amount(each));
        // Nobody wins from another player more than he could have matched himself.
        if (each.isLive()) caps.insert(each.reach());
        // What no live player can win goes back in the shares that were put in.
        if (!each.isLive() && amount(each) > liveReach) caps.insert(amount(each));
    }
    caps.erase(caps.upper_bound(most), caps.end());
    caps.erase(0);
    return caps;
}

std::vector<Hand::Layer> Hand::layers(bool withBets) const {
    std::vector<Layer> layers;
    Chips floor = 0;
    for (const Chips cap : caps(withBets)) {
        Pot& pot = layers.emplace_back(Layer{floor, {}}).pot;
        std::vector<int> payers;
        for (std::size_t step = 1; step <= players_.size(); ++step) {
            const int seat = (button_ + step) % players_.size();
            const Player& each = players_[seat];
            pot.amount += std::clamp(inPlay(each, withBets), floor, cap) - floor;
            if (each.reach() >= cap) pot.seats.push_back(seat);
            if (inPlay(each, withBets) >= cap) payers.push_back(seat);
        }
        if (pot.seats.empty()) pot.seats = std::move(payers);
        floor = cap;
    }
    return layers;
}

// Only one player can have put in more than every other player has put in or can still put in. That part is
// nobody's to win: it goes back to him and makes no pot, so that nine seats make at most eight pots. When
// another player folds, the bet of one still in the hand stands until the bets are gathered, as a gift can
// yet bring someone the chips to call it.
void Hand::giveBackUnmatched(int folder) {
    const auto top =
        std::ranges::max_element(players_, {}, [](const Player& each) { return inPlay(each, true); });
    if (folder != kNoSeat && top->isLive() && top - players_.begin() != folder) return;
    Chips matchable = 0;
    for (const Player& other : players_) {
        if (&other != &*top) matchable = std::max({matchable, inPlay(other, true), other.reach()});
    }
    const Chips unmatched = inPlay(*top, true) - matchable;
    if (unmatched <= 0) return;
    const Chips fromBet = std::min(unmatched, top->bet);
    top->bet -= fromBet;
    top->paid -= unmatched - fromBet;
    top->stack += unmatched;
}

// Those are the highest pots, of every chip above what any other live player can put in. The bets of this
// round above that line go into the pots first, so that what is paid out of them counts as put in.
void Hand::payUncontestedPots(int seat) {
    Chips othersReach = 0;
    for (std::size_t other = 0; other < players_.size(); ++other) {
        if (std::cmp_not_equal(other, seat)) othersReach = std::max(othersReach, players_[other].reach());
    }
    std::vector<Layer> all = layers(true);
    const auto his =
        std::ranges::find_if(all, [othersReach](const Layer& layer) { return layer.floor >= othersReach; });
    if (his == all.end()) return;
    for (Player& each : players_) {
        const Chips above = std::max<Chips>(0, each.inPots() + each.bet - his->floor);
        const Chips fromBet = std::min(above, each.bet);
        each.bet -= fromBet;
        each.paid += fromBet;
        each.settled += above;
    }
    std::vector<Pot> paid;
    for (auto layer = his; layer != all.end(); ++layer) {
        pay(layer->pot);
        paid.push_back(std::move(layer->pot));
    }
    paidEarly_.insert(paidEarly_.begin(), paid.begin(), paid.end());
}

bool Hand::isOver() const {
    return playersWhoCanAct() < 2 || board_.size() == kBoardSize;
}

Cards Hand::dealStreet() {
    const auto first = fullBoard_.begin() + board_.size();
    const Cards added(first, first + (board_.empty() ? kFlopSize : 1));
    board_.insert(board_.end(), added.begin(), added.end());
    passTurnFrom(button_);
    return added;
}

std::vector<Pot> Hand::settle() {
    giveBackUnmatched();
    std::vector<std::uint32_t> scores(players_.size());
    if (livePlayers() > 1) {
        board_ = fullBoard_;
        for (std::size_t seat = 0; seat < players_.size(); ++seat) {
            if (players_[seat].isLive()) scores[seat] = bestHand(players_[seat].cards, board_).score();
        }
    }
    std::vector<Pot> all = pots();
    for (Pot& pot : all) {
        std::uint32_t best = 0;
        for (const int seat : pot.seats) best = std::max(best, scores[seat]);
        std::erase_if(pot.seats, [&](int seat) { return scores[seat] < best; });
        pay(pot);
    }
    all.insert(all.end(), paidEarly_.begin(), paidEarly_.end());
    return all;
}

// Odd chips go one each to the first winners left of the button.
void Hand::pay(Pot& pot) {
    const Chips winners = std::ssize(pot.seats);
    for (Chips place = 0; place < winners; ++place) {
        const Chips share = pot.amount / winners + (place < pot.amount % winners ? 1 : 0);
        players_[pot.seats[place]].won += share;
        players_[pot.seats[place]].stack += share;
    }
}

int Hand::seatAfter(int seat) const {
    do {
        seat = (seat + 1) % players_.size();
    } while (!players_[seat].dealtIn);
    return seat;
}

Chips Hand::mostBet() const {
    return std::ranges::max(players_, {}, &Player::bet).bet;
}

int Hand::playersWhoCanAct() const {
    return std::ranges::count_if(players_, &Player::canAct);
}

bool Hand::owesAction(int seat) const {
    const Player& own = players_[seat];
    return own.canAct() && (callAmount(seat) > 0 || (!own.hasActed && playersWhoCanAct() > 1));
}

void Hand::passTurnFrom(int seat) {
    for (std::size_t step = 1; step <= players_.size(); ++step) {
        seatToAct_ = (seat + step) % players_.size();
        if (owesAction(seatToAct_)) return;
    }
    seatToAct_ = kNoSeat;
}

void Hand::putIn(int seat, Chips amount) {
    Player& own = players_[seat];
    own.stack -= amount;
    own.bet += amount;
    own.allIn = own.stack == 0;
    highestBet_ = std::max(highestBet_, own.bet);
}

}  // namespace practice
