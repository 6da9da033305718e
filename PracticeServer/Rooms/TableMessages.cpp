// What the clients are told of a table. Hole cards go to their owner alone until the showdown.

#include "PracticeServer/Rooms/Table.h"
#include "PracticeServer/World/Progress.h"

namespace practice {
namespace {

// These values are sent as "playerState", so they must not be renumbered.
enum class PlayerState { Waiting = 0, InHand = 2, Folded = 3, AllIn = 4 };

Json::Value cardsJson(const Cards& cards) {
    return arrayOf(cards, [](const Card_Data& card) {
        return object({{"suit", card.suit}, {"rank", card.point}});
    });
}

Json::Value numbersJson(const std::vector<int>& numbers) {
    return arrayOf(numbers, [](int number) { return number; });
}

// The position of the phase in its enum picks the number: the first gives 2, the fifth 6. A phase
// added without an entry here makes at() throw.
int gameState(Phase phase) {
    constexpr std::array kByPhase{2, 3, 4, 5, 6};
    return kByPhase.at(static_cast<std::size_t>(phase));
}

// Folding is tested first because a player who is all-in can also be folded, when he leaves his
// seat during the hand.
PlayerState stateOf(const Hand::Player& player) {
    if (player.folded) return PlayerState::Folded;
    return player.allIn ? PlayerState::AllIn : PlayerState::InHand;
}

}  // namespace

// Both sets fill the same four roles, so the code that pushes need not ask which game is played.
// The initialisers follow the order of the fields in PushNames.
const Table::PushNames& Table::pushNames() const {
    static constexpr PushNames kHoldem{"room_join_room", "room_site_down", "room_stand_up", "room_exit_room"};
    static constexpr PushNames kPokDeng{"room_pokD_join", "room_pokD_sit_down", "room_pokD_stand_up",
                                        "room_pokD_exit"};
    return game_ == Game::Holdem ? kHoldem : kPokDeng;
}

// The seat must be occupied, since the account is looked up without a test. "carryMoney" is what
// the player bought in for, "totalMoney" what he has now. Somebody who sat down during a hand is
// not dealt in and shows as waiting with no bet.
Json::Value Table::seatJson(int seat) const {
    const Seat& own = seats_[seat];
    const Account& player = world_.at(own.player);
    return object(
        {{"seatNum", seat},
         {"playerID", player.id},
         {"playerName", player.name},
         {"headImg", world_.headUrl(player)},
         {"sex", player.sex},
         {"carryMoney", own.buyIn},
         {"totalMoney", stack(seat)},
         {"curRunMoney", own.dealtIn ? hand_->player(seat).bet : 0},
         {"playerState", static_cast<int>(own.dealtIn ? stateOf(hand_->player(seat)) : PlayerState::Waiting)},
         {"waitBetTime", kTurnTime}});
}

// Between hands there is no Hand to ask, and the list is empty.
Json::Value Table::potsJson() const {
    return arrayOf(hand_ ? hand_->pots() : std::vector<Pot>{}, [](const Pot& pot) { return pot.amount; });
}

// The pok deng levels are counted on after the hold'em levels, in line with the room numbers that
// CardRoom gives. Between hands the blinds and the turn are kNoSeat, while the button still shows
// the seat of the last hand.
Json::Value Table::roomJson() const {
    return object({{"roomID", id_},
                   {"roomLevel", level_ + (game_ == Game::PokDeng ? std::ssize(catalogue::kStakes) : 0)},
                   {"maxPlayerNum", seats_.size()},
                   {"minBetMoney", stakes().bigBlind},
                   {"minCarryMoney", stakes().leastBuyIn},
                   {"maxCarryMoney", stakes().mostBuyIn},
                   {"waitingTime", kTurnTime},
                   {"gameState", gameState(phase_)},
                   {"curBankerSeat", button_},
                   {"smallBlindSeat", hand_ ? hand_->smallBlindSeat() : kNoSeat},
                   {"bigBlindSeat", hand_ ? hand_->bigBlindSeat() : kNoSeat},
                   {"curSeat", seatToAct()},
                   {"pulbicCards", cardsJson(hand_ ? hand_->board() : Cards{})},
                   {"chipPools", potsJson()}});
}

// Everything a client needs to draw the table from nothing, also in the middle of a hand. The list
// of players starts as an empty array so that a table without players sends a list and not null.
Json::Value Table::snapshotFor(const Account& person) const {
    Json::Value snapshot = object({{"gameRoom", roomJson()},
                                   {"finishQry", numbersJson(finishedTasks(person))},
                                   {"itemQty", amountOf(person, catalogue::kVoice)},
                                   {"play_player_key", Json::arrayValue}});
    for (int seat = 0; seat < std::ssize(seats_); ++seat) {
        if (seats_[seat].player != 0) snapshot["play_player_key"].append(seatJson(seat));
    }
    // Somebody who joins while already holding a seat is coming back to it, because a lost
    // connection does not free the seat. He gets his own cards again unless he has folded.
    if (const int own = seatOf(person.id); own != kNoSeat) {
        const bool holdsCards = seats_[own].dealtIn && hand_->player(own).isLive();
        snapshot["reconnection"] =
            object({{"maxBetChip", hand_ ? hand_->highestBet() : 0},
                    {"card", cardsJson(holdsCards ? hand_->player(own).cards : Cards{})}});
    }
    if (game_ == Game::PokDeng) {
        constexpr std::array kBlindsPerButton{1, 2, 5, 10, 20, 50, 100};
        // With a big blind of 20 the buttons are 20, 40, 100, 200, 400, 1000 and 2000.
        snapshot["betButton"] =
            arrayOf(kBlindsPerButton, [this](int blinds) { return blinds * stakes().bigBlind; });
    }
    return snapshot;
}

// Takes the body by value, so the caller's shared message stays as it was. The type is worked out
// from hole cards, so before the showdown it may go only into the message of the seat's owner.
// Onlookers and folded players get the body unchanged.
Json::Value Table::withHandType(Json::Value body, int seat) const {
    if (seat != kNoSeat && seats_[seat].dealtIn && hand_->player(seat).isLive()) {
        body["pokerType"] = handTypeName(bestHand(hand_->player(seat).cards, hand_->board()).pattern());
    }
    return body;
}

void Table::pushHandStart() {
    const Json::Value shared = object({{"banker", button_},
                                       {"minBet", stakes().bigBlind},
                                       {"smallSeat", hand_->smallBlindSeat()},
                                       {"bigSeat", hand_->bigBlindSeat()},
                                       {"curSeat", seatToAct()}});
    for (const int person : people_) {
        const int seat = seatOf(person);
        Json::Value body = withHandType(shared, seat);
        // A seat is enough of a condition here: startHand() has just dealt in every occupied seat.
        if (seat != kNoSeat) body["card"] = cardsJson(hand_->player(seat).cards);
        world_.messenger().push(person, "room_game_start", body);
    }
}

// The street must be dealt before this is called, since the hand type and the seat to act are read
// from the hand. "curSeat" is kNoSeat when no more betting follows.
void Table::pushStreet(const Cards& cards) {
    const Json::Value shared = object({{"curSeat", seatToAct()}, {"card", cardsJson(cards)}});
    for (const int person : people_) {
        world_.messenger().push(person, "room_next_run", withHandType(shared, seatOf(person)));
    }
}

// Needs the hand already settled but not yet cleared. The last cards are those that settling added
// to the board, which the clients have not seen.
void Table::pushGameOver(const std::vector<Pot>& pots, const Cards& lastCards,
                         const std::map<int, Json::Value>& drops) {
    const auto potJson = [](const Pot& pot) {
        return object({{"playerSeat", numbersJson(pot.seats)},
                       {"chip", pot.amount / std::ssize(pot.seats)},
                       {"betChip", pot.amount}});
    };
    Json::Value shared = object({{"card", cardsJson(lastCards)}, {"seatwinchip", arrayOf(pots, potJson)}});
    for (int seat = 0; seat < std::ssize(seats_); ++seat) {
        if (!seats_[seat].dealtIn) continue;
        const Hand::Player& player = hand_->player(seat);
        // A winner whom everybody else has folded to does not show. He and the folded players get
        // two placeholder cards of suit and rank -1.
        const bool shows = player.isLive() && hand_->livePlayers() > 1;
        const Json::Value result =
            object({{"seat", seat},
                    {"chip", player.stack},
                    {"win", player.won - player.paid},
                    {"percentage", 0},
                    {"cards", cardsJson(shows ? player.cards : Cards(2, Card_Data{-1, -1}))}});
        shared["gameEndData"].append(shows ? withHandType(result, seat) : result);
    }
    for (const int person : people_) {
        // The drops are keyed by player, and each person is sent only his own. Onlookers have none
        // and get the shared message.
        const auto drop = drops.find(person);
        world_.messenger().push(person, "room_game_over",
                                drop == drops.end() ? shared : with(shared, {{"dropResult", drop->second}}));
    }
}

// Unlike the pushes, this holds the cards of every seat that is dealt in, whoever asks. The user's
// number only decides whose seat and offer are filled in.
TableView Table::view(int user) const {
    TableView view{phase_, handsFinished_, button_, seatToAct(), seatOf(user), stakes().bigBlind};
    for (int seat = 0; seat < std::ssize(seats_); ++seat) {
        const Hand::Player player = seats_[seat].dealtIn ? hand_->player(seat) : Hand::Player{};
        // The bet of one who left stands before his seat until the bets are gathered.
        const Chips bet = hand_ ? hand_->player(seat).bet : 0;
        view.seats.push_back({seats_[seat].player, stack(seat), bet, player.isLive(), player.cards});
    }
    if (!hand_) return view;
    view.board = hand_->board();
    // The settled pots are already in the winners' stacks, so listing them as well would count
    // those chips twice.
    if (phase_ == Phase::PayingOut) return view;
    for (const Pot& pot : hand_->pots()) view.pots.push_back(pot.amount);
    view.inPlay = hand_->chipsInPlay();
    // The offer does not depend on whose turn it is, so the user has one as long as he can still
    // act in the hand.
    if (view.userSeat != kNoSeat && seats_[view.userSeat].dealtIn && hand_->player(view.userSeat).canAct()) {
        const int seat = view.userSeat;
        view.userOffer.call = hand_->callAmount(seat);
        if (hand_->mayRaise(seat)) {
            view.userOffer.mostRaise = hand_->largestUsefulBet(seat);
            // The least raise is capped by the most: if the rules ask for 400 but only 250 is
            // useful, both ends are 250.
            view.userOffer.leastRaise = std::min(hand_->smallestRaise(seat), view.userOffer.mostRaise);
        }
    }
    return view;
}

}  // namespace practice
