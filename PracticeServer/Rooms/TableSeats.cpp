// Who is in the room and who sits where.

#include <algorithm>

#include "PracticeServer/Rooms/Table.h"
#include "PracticeServer/World/Progress.h"

namespace practice {
namespace {

// A resting table gives a newcomer time to load it and sit down, and then to see the seats turn.
constexpr std::int64_t kTimeToSitDown = 12 * kSecond;
constexpr std::int64_t kTimeToSettleIn = 2500;

}  // namespace

// The members are initialised in the order of their declaration, so the deck's dice are drawn from
// the world's before the players' dice. Swapping the two would change the cards of a given seed.
// The computers are seated in the body because that needs the finished seats.
Table::Table(World& world, int id, Game game, const TableSetup& setup)
    : world_(world),
      id_(id),
      game_(game),
      level_(setup.level),
      waitsForPerson_(setup.waitsForPerson),
      deckDice_(world.dice().next()),
      playerDice_(world.dice().next()),
      seats_(setup.seats),
      nextButton_(setup.firstButton) {
    for (const ComputerSeat& computer : setup.computers) seatComputer(computer);
}

// The number is kept as the target to which clearTable() refills, by one player after each hand.
// It must not exceed the seats or the computer players that can be found, or the loop does not
// end.
void Table::fillWithHousePlayers(int number) {
    housePlayers_ = number;
    while (seatedPlayers() < number) seatHousePlayer();
}

int Table::seatedPlayers() const {
    return std::ranges::count_if(seats_, [](const Seat& seat) { return seat.player != 0; });
}

int Table::seatOf(int player) const {
    const auto found = std::ranges::find(seats_, player, &Seat::player);
    // Empty seats hold player 0, so without the first test a search for 0 would find an empty
    // seat.
    return player == 0 || found == seats_.end() ? kNoSeat : found - seats_.begin();
}

// Read stacks through this during a hand: the seat's own figure is out of date from the deal until
// clearTable() copies the result back.
Chips Table::stack(int seat) const {
    return seats_[seat].dealtIn ? hand_->player(seat).stack : seats_[seat].stack;
}

void Table::join(Account& person) {
    // Put off only while no person is seated, so an onlooker cannot hold up the next hand of
    // people who are playing.
    if (phase_ == Phase::Waiting && !hasSeatedPerson()) deadline_ = world_.now() + kTimeToSitDown;
    people_.insert(person.id);
    world_.messenger().push(person.id, pushNames().join, snapshotFor(person));
}

void Table::sitDown(Account& person, std::int64_t seat, Chips buyIn, bool buysAgain) {
    refuseUnless(seatOf(person.id) == kNoSeat, "STR_SITDOWN_REPEAK");
    // Throws if the seat cannot be had, and so must come before any chips leave the account.
    const int free = freeSeat(seat);
    // Asking for 5000 with 3000 in the account and a limit of 2000 gives 2000. The minimum is
    // tested on the reduced amount, which also turns away zero and negative requests.
    buyIn = std::min({buyIn, person.chips, stakes().mostBuyIn});
    refuseUnless(buyIn >= stakes().leastBuyIn, "STR_SITDOWN_LIMIT");

    person.chips -= buyIn;
    occupy(free, {.player = person.id, .stack = buyIn, .buyIn = buyIn, .buysAgain = buysAgain});
    // No hand follows at a pok deng table, so this message goes out at each sitting down that
    // leaves two or more players seated.
    if (game_ == Game::PokDeng && seatedPlayers() > 1) {
        pushToAll("room_pokD_game_start",
                  object({{"banker", kBankerSeat}, {"curSeat", kNoSeat}, {"minBet", stakes().bigBlind}}));
    }
}

void Table::standUp(const Account& person) {
    if (const int seat = seatOf(person.id); seat != kNoSeat) vacate(seat, StandReason::OwnChoice);
}

// The order matters: the person is still in the room while standing up, and so is told of it, then
// gets the exit message, and only then is dropped from the pushes.
void Table::leave(const Account& person) {
    standUp(person);
    world_.messenger().push(person.id, pushNames().exit,
                            object({{"playerID", person.id}, {"seat", kNoSeat}}));
    onDisconnect(person.id);
}

void Table::onDisconnect(int person) {
    people_.erase(person);
    // Without this the table would wait out its full patience for a client that can no longer
    // confirm.
    awaited_.erase(person);
}

void Table::giveChips(int fromSeat, int toSeat, Chips amount) {
    // At least one chip must stay with the giver: from a stack of 100 he can give 99 at most.
    refuseUnless(amount > 0 && amount < stack(fromSeat), "STR_GIVE_CHIP_SHORT");
    for (const auto& [seat, change] : {std::pair{fromSeat, -amount}, std::pair{toSeat, amount}}) {
        // Decided for each side by itself, as a player in the hand can give to one who sat down
        // after the deal.
        if (seats_[seat].dealtIn) {
            hand_->changeStack(seat, change);
        } else {
            seats_[seat].stack += change;
        }
    }
    pushToAll("room_giveChip", object({{"fromID", seats_[fromSeat].player},
                                       {"fromSeat", fromSeat},
                                       {"toID", seats_[toSeat].player},
                                       {"toSet", toSeat},
                                       {"chip", amount}}));
}

void Table::pushToAll(const std::string& name, const Json::Value& body, const std::string& ext) {
    for (const int person : people_) world_.messenger().push(person, name, body, ext);
}

// Takes the first computer player who is not at this table yet, so there must be one. The name is
// set on the account and so shows at other tables as well. A buy-in of 0 means no second buy-in.
void Table::seatComputer(const ComputerSeat& computer) {
    const auto& all = world_.computers();
    Account& player = world_.at(*std::ranges::find_if(all, [this](int id) { return seatOf(id) == kNoSeat; }));
    if (seats_.at(computer.seat).player != 0) throw std::invalid_argument("the seat is taken");
    if (!computer.name.empty()) player.name = computer.name;
    occupy(computer.seat, {.player = player.id,
                           .stack = computer.stack,
                           .buyIn = computer.buyIn,
                           .buysAgain = computer.buyIn > 0,
                           .style = computer.style});
}

void Table::removeComputer(int seat) {
    if (isComputer(seat)) vacate(seat, StandReason::OwnChoice);
}

void Table::scriptSeat(int seat, const std::vector<Move>& moves) {
    // Added behind moves not yet played. playOverdueTurn() takes one from the front at each turn.
    std::ranges::copy(moves, std::back_inserter(seats_.at(seat).script));
}

int Table::freeSeat(std::int64_t wanted) const {
    refuseUnless(!isFull(), "STR_SITDOWN_FULL");
    // The test for a full table guarantees that this search finds a seat.
    if (wanted == kNoSeat) return std::ranges::find(seats_, 0, &Seat::player) - seats_.begin();
    // The range is tested on the 64-bit value, before it is used as an index or narrowed.
    refuseUnless(wanted >= 0 && wanted < std::ssize(seats_) && seats_[wanted].player == 0,
                 "STR_SITDOWN_NOTEMPTY");
    return static_cast<int>(wanted);
}

void Table::occupy(int seat, Seat occupant) {
    // Replaces the whole seat, so nothing of the last occupant remains, and the newcomer is not
    // dealt in until the next hand.
    seats_[seat] = std::move(occupant);
    if (people_.empty()) return;
    // Restarts the wait for the next hand, also when a longer one was running.
    if (phase_ == Phase::Waiting) deadline_ = world_.now() + kTimeToSettleIn;
    const Account& player = world_.at(seats_[seat].player);
    pushToAll(pushNames().sitDown, object({{"play_player_key", seatJson(seat)},
                                           {"exp", player.experience},
                                           {"needExp", experienceToFinish(player.level)},
                                           {"level", player.level}}));
}

void Table::vacate(int seat, StandReason reason) {
    // Must come before the turn is noted and the hand folded, since it settles the hand and moves
    // the phase to PayingOut, where the fold below is skipped.
    if (holdsWonHand(seat)) endHandEarly();
    const int turnBefore = seatToAct();
    // Leaving folds the hand but keeps the pots that nobody else can win: they go with the stack.
    if (seats_[seat].dealtIn && phase_ != Phase::PayingOut) {
        hand_->fold(seat);
        // Notes the stack after the fold, as folding can raise it. payLeavers() later pays only
        // what the hand adds beyond this amount.
        leavers_[seat] = {seats_[seat].player, stack(seat)};
    }
    Account& player = world_.at(seats_[seat].player);
    // The stack has to be read before the seat is emptied. A computer player's chips are simply
    // dropped.
    if (!player.isComputer) grant(world_, player, catalogue::kChips, stack(seat));
    seats_[seat] = {};
    pushToAll(pushNames().standUp, object({{"seat", seat},
                                           {"playerID", player.id},
                                           {"totalChip", player.chips},
                                           {"nextseat", seatToAct()},
                                           {"sys", static_cast<int>(reason)}}));
    // If somebody leaves out of turn, the player to act keeps his running deadline.
    if (phase_ == Phase::Betting && seatToAct() != turnBefore) continueBetting(0);
}

void Table::seatHousePlayer() {
    const auto& all = world_.computers();
    // Draws again until a player really sits down, because welcomeComputer() passes over those who
    // are offline or already here. A free seat and a suitable player must exist.
    for (const int before = seatedPlayers(); seatedPlayers() == before;) {
        welcomeComputer(world_.at(all[playerDice_.between(0, all.size() - 1)]));
    }
}

void Table::welcomeComputer(const Account& player) {
    if (!player.isOnline || holds(player.id) || isFull()) return;
    int seat = 0;
    do {
        seat = playerDice_.between(0, seats_.size() - 1);
    } while (seats_[seat].player != 0);

    constexpr int kFewestBlinds = 50, kMostBlinds = 150, kLoyalPercent = 60;
    // With a big blind of 20 this is between 1000 and 3000 chips, which are not taken from the
    // computer player's account.
    const Chips buyIn = stakes().bigBlind * playerDice_.between(kFewestBlinds, kMostBlinds);
    occupy(seat, {.player = player.id,
                  .stack = buyIn,
                  .buyIn = buyIn,
                  .buysAgain = playerDice_.chance(kLoyalPercent)});
}

// The client posts full blinds on its own, so whoever cannot pay one is broke. The house pays for its own.
void Table::buyAgainOrStand(int seat) {
    // Runs when the hand is cleared and its stacks are back in the seats. A seat with a buy-in of
    // 0 stays for as long as it has one chip, the others need a full big blind.
    Seat& own = seats_[seat];
    const bool wasSetUp = own.buyIn == 0;
    if (own.player == 0 || own.stack >= (wasSetUp ? 1 : stakes().bigBlind)) return;

    Account& player = world_.at(own.player);
    // Fills up to the old buy-in as far as the account allows. With a buy-in of 2000 and 15 chips
    // left, an account of 5000 pays 1985, while one of 500 gives a stack of 515, which must still
    // reach the smallest buy-in.
    const Chips newStack = player.isComputer ? own.buyIn : std::min(own.buyIn, own.stack + player.chips);
    if (!own.buysAgain || newStack < stakes().leastBuyIn) return vacate(seat, StandReason::Broke);
    if (!player.isComputer) player.chips -= newStack - own.stack;
    own.stack = newStack;
    pushToAll("room_carrychip", object({{"seat", seat}, {"playerID", own.player}, {"chip", newStack}}));
}

bool Table::isComputer(int seat) const {
    return seats_.at(seat).player != 0 && world_.at(seats_[seat].player).isComputer;
}

// Counts a person who has lost the connection but still has the seat, so the hands go on until the
// time-outs remove him.
bool Table::hasSeatedPerson() const {
    return std::ranges::any_of(
        seats_, [this](const Seat& seat) { return seat.player != 0 && !world_.at(seat.player).isComputer; });
}

}  // namespace practice
