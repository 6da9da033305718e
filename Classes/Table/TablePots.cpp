#include "Classes/Table/TablePots.h"

#include "Classes/Client/HighestBet.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/ChipPile.h"
#include "Classes/TableComponents/ScoreBoard.h"
#include "Platform/Base/Log.h"

using namespace platform;
using namespace table;

namespace {

constexpr int kPotTag = 2013;  // plus the pot's index
constexpr int kGatheredChipsZ = 100;

// Seconds
constexpr float kGatherTime = 0.6f;
constexpr float kChipStagger = 0.05f;
constexpr float kLabelTime = 0.3f;
constexpr float kSplitTime = 0.8f;
constexpr float kPauseAfterSplit = 0.1f;

// The hand may end while its bets are still gathered. From then on the pay-out has the pots, and the server
// wants no word of them.
bool handGoesOn() {
    const RoomStateWord state = room().roomState;
    return state == RoomStateWord::Betting || state == RoomStateWord::PotsMoving ||
           state == RoomStateWord::PotsGathered;
}

}  // namespace

int TablePots::currentPot() const {
    return table_.view.mLoaclGameRoomInfo.LoaclGame_ChipPool_Id;
}

ChipPile* TablePots::pile(int index) const {
    return table_.view.layer(TableLayer::Pots).childByTag<ChipPile>(kPotTag + index);
}

ChipPile& TablePots::ensurePile(int index) const {
    if (ChipPile* existing = pile(index)) return *existing;
    const auto made = ChipPile::createByValue(0);
    made->setPosition(kPotPlaces[index]);
    table_.view.layer(TableLayer::Pots).addChild(made, 0, kPotTag + index);
    return *made;
}

// Leaves the label open or closed as it is.
ChipPile& TablePots::fillPile(int index, bool atOnce) const {
    ChipPile& chips = ensurePile(index);
    const std::int64_t amount = protocol().GetPublicPools(index);
    if (chips.getChipPileValue() != amount) {
        chips.setChipPileValue(amount);
        chips.RankChipPile(atOnce);
    }
    return chips;
}

void TablePots::showPot(int index, bool atOnce) const {
    if (pile(index) || protocol().GetPublicPools(index) > 0) fillPile(index, atOnce).setShowValueText(true);
}

void TablePots::emptyPot(int index) const {
    ChipPile* chips = pile(index);
    if (!chips) return;
    chips->HideValueText();
    chips->EmptChipPile();
}

void TablePots::updateChipPool() {
    log("GameScene::updateChipPool start");
    if (userIsSeated()) table_.bar.deactivate();
    for (int index = 0; index < potCount(); ++index) {
        log("in %d chippool is number %lld", index, static_cast<long long>(protocol().GetPublicPools(index)));
    }
    table_.pointer.SetVecIamgeIsShow(false);
    if (room().roomState == RoomStateWord::PotsMoving) room().roomState = RoomStateWord::PotsGathered;
    table_.seats.ColseAllTimerSet();

    const float flightTime = gatherBets();
    if (flightTime == 0) return updateChipPool_next_two();
    table_.view.later(flightTime, [this] { updateChipPool_next_one(); });
}

// Gives the seconds that the chips need; 0 when nobody has bet.
float TablePots::gatherBets() const {
    // What folds took to the stacks of those who folded is there already. What the server gave back to those
    // who left went with them, and the rest to the one bet that stands highest, nobody's when two stand as
    // high.
    std::int64_t paidAtFolds = 0;
    std::int64_t leftWith = 0;
    for (const UserTable& seat : table_.seats.all()) {
        paidAtFolds += takenAtFoldsOnBoard(seat);
        leftWith += takenAlong(seat);
    }
    const std::int64_t givenBack =
        handGoesOn() ? std::max<std::int64_t>(0, chipsGivenBack() - paidAtFolds) : 0;
    leftWith = std::min(leftWith, givenBack);
    const UserTable* owner = givenBack > leftWith ? highestBettor() : nullptr;
    ChipPile& pot = ensurePile(currentPot());
    const Vec2 top = pot.position() + Vec2{0, ChipPile::kChipThickness * pot.getTopZ()};
    float longest = 0;
    for (const UserTable& seat : table_.seats.all()) {
        std::int64_t bet = leftWith > 0 || paidAtFolds > 0 ? standingBet(seat) : seat.scoreBoard->getmValue();
        if (&seat == owner) {
            const std::int64_t back = std::min(bet, givenBack - leftWith);
            bet -= back;
            longest = std::max({longest, kGatherTime, giveBack(seat, back)});
        }
        if (bet > 0) longest = std::max({longest, kGatherTime, flyFromBetBoard(seat, bet, top, {})});
        seat.scoreBoard->HideScoreBoard();
        seat.emptyBetBoard();
    }
    if (longest > 0) {
        pot.HideValueText();
        playSound("Sound/sfx_game_collectchip.ogg");
    }
    return longest;
}

// What the pots of this gathering hold less than the pots and bets on the felt: the server has given it back
// to the one whose bet nobody matched, and no message says so.
std::int64_t TablePots::chipsGivenBack() const {
    std::int64_t shown = 0;
    std::int64_t held = 0;
    for (int index = 0; index < Room_Info::kMaxPots; ++index) {
        if (const ChipPile* chips = pile(index)) shown = wire::addChips(shown, chips->getChipPileValue());
        held = wire::addChips(held, std::max<std::int64_t>(protocol().GetPublicPools(index), 0));
    }
    for (const UserTable& seat : table_.seats.all()) {
        shown = wire::addChips(shown, std::max<std::int64_t>(seat.scoreBoard->getmValue(), 0));
    }
    return std::max<std::int64_t>(shown - held, 0);
}

// What the server still holds of a board: less what a fold took from it, and of a board whose player has
// left, what was given back to him.
std::int64_t TablePots::standingBet(const UserTable& seat) const {
    const std::int64_t shown = std::max<std::int64_t>(seat.scoreBoard->getmValue(), 0);
    if (seat.bettor == UserTable::kNobody) return std::min(shown, protocol().leftBet(seat.serverSeat));
    return std::max<std::int64_t>(0, shown - takenAtFoldsOnBoard(seat));
}

// What the server gave back of the board to the player who bet it, who has left with it.
std::int64_t TablePots::takenAlong(const UserTable& seat) const {
    return std::max<std::int64_t>(
        0, seat.scoreBoard->getmValue() - takenAtFoldsOnBoard(seat) - standingBet(seat));
}

// What folds took from the board to the stacks of those who folded, and it still shows.
std::int64_t TablePots::takenAtFoldsOnBoard(const UserTable& seat) const {
    return std::max<std::int64_t>(0, protocol().paidAtFold(seat.serverSeat) - seat.takenAtFoldsOff);
}

void TablePots::lowerBoardsOfLeavers() const {
    if (!handGoesOn()) return;
    for (const UserTable& seat : table_.seats.all()) {
        if (seat.bettor != UserTable::kNobody) continue;
        ScoreBoard& board = *seat.scoreBoard;
        const std::int64_t standing = standingBet(seat);
        if (board.getmValue() <= standing) continue;
        // The chips above went along with him, or are on the stacks of those whose fold took them.
        seat.takenAtFoldsOff += takenAtFoldsOnBoard(seat);
        board.setmValue(standing);
        if (board.getmValue() > 0) {
            board.updateShowText();
        } else {
            board.HideScoreBoard();
        }
    }
}

void TablePots::lowerBoardsOfLeaversOnceCounted() const {
    table_.view.later(0, [this] { lowerBoardsOfLeavers(); });
}

// Null when two bets share the highest, since then each was matched.
const UserTable* TablePots::highestBettor() const {
    return soleHighestBettor(table_.seats.all(), [this](const UserTable& seat) { return standingBet(seat); });
}

// Gives the seconds that the caller should wait.
float TablePots::flyFromBetBoard(const UserTable& seat, std::int64_t chips, Vec2 target,
                                 std::function<void()> onLanded) const {
    const auto flying = ChipPile::createByValue(chips);
    flying->setPosition(seat.place.betBoard);
    table_.view.layer(TableLayer::Flights).addChild(flying, kGatheredChipsZ);
    return flying->MoveChip(ChipPile::ChipPile_Move_Mode::Gather, kGatherTime, kChipStagger, target, true, {},
                            [onLanded = std::move(onLanded), pile = flying.get()] {
                                if (onLanded) onLanded();
                                pile->removeFromParent();
                            });
}

// The chips fly from the bet board back to the stack, which the record and the label hold at once: the server
// gave them back before the pots came, and a settlement that comes before they land counts them. A player who
// has left took them along, and nothing on the felt shows them: not the stack of a newcomer in his seat.
float TablePots::giveBack(const UserTable& seat, std::int64_t chips) const {
    if (!seat.holdsBettor()) return 0;
    seat.player->setm_totalMoney(wire::addChips(seat.player->getm_totalMoney(), chips));
    seat.showStack();
    return flyFromBetBoard(seat, chips, seat.place.seat, [&seat, bettor = seat.bettor] {
        // Once the hand is over, the stack shown grows with the pots paid, from the stack before them.
        const TablePalyerInfo& player = *seat.player;
        const bool isOver = room().roomState == RoomStateWord::HandOver;
        if (const auto panel = seat.panel(); panel && seat.holds(bettor))
            panel->showStack(isOver ? player.getm_temp_totalMoney() : player.getm_totalMoney());
    });
}

void TablePots::updateChipPool_next_one() {
    log("GameScene::updateChipPool_next_one start");
    if (!handGoesOn()) return updateChipPool_next_two();
    const int current = currentPot();
    if (potCount() > current + 1) return splitOffSidePots();
    if (potCount() < current + 1) return updateChipPool_next_two();

    log("GameScene::updateChipPool_next_one start old chippool id = %d", current);
    if (!pile(current)) {
        log("GameScene::updateChipPool_next_one start old chippool id = %d create new pool", current);
        showPot(current, false);
    } else if (pile(current)->getChipPileValue() != protocol().GetPublicPools(current)) {
        log("GameScene::updateChipPool_next_one start old chippool id = %d add Value", current);
        fillPile(current, false).ShowValueText();
    }
    table_.view.later(kLabelTime, [this] { updateChipPool_next_two(); });
}

void TablePots::splitOffSidePots() {
    const int current = currentPot();
    log("GameScene::updateChipPool_next_one start new chippool");
    fillPile(current, false);
    log("GameScene::updateChipPool_next_one start new chippool oldChipPool id = %d", current);

    bool anyFlies = false;
    for (int index = current + 1; index < potCount(); ++index) {
        log("GameScene::updateChipPool_next_one start new chippool newChipPool id = %d", index);
        anyFlies |= flyToSidePot(index);
    }
    table_.view.mLoaclGameRoomInfo.LoaclGame_ChipPool_Id = potCount() - 1;
    table_.view.later(anyFlies ? kSplitTime : kSplitTime + kPauseAfterSplit,
                      [this] { updateChipPool_next_two(); });
}

// The new pile waits unseen until a copy of it has flown there.
bool TablePots::flyToSidePot(int index) const {
    const std::int64_t amount = protocol().GetPublicPools(index);
    if (amount < 1) return false;
    fillPile(index, true).setOpacity(0);

    const auto chips = ChipPile::createByValue(amount);
    chips->RankChipPile(true);
    chips->setPosition(kPotPlaces[currentPot()]);
    chips->setOpacity(0);
    chips->runAction(act::fadeIn(kSplitTime / 3));
    chips->runAction(act::sequence({settleAt(kSplitTime, kPotPlaces[index]), act::removeSelf()}));
    table_.view.layer(TableLayer::Flights).addChild(chips);
    return true;
}

void TablePots::updateChipPool_next_two() const {
    log("GameScene::updateChipPool_next_two start");
    if (!handGoesOn()) return showUnpaidPots();
    for (int index = 0; index < Room_Info::kMaxPots; ++index) {
        if (protocol().GetPublicPools(index) < 1) continue;
        const bool isNew = !pile(index);
        ChipPile& chips = fillPile(index, false);
        if (isNew) chips.setShowValueText(true);
        chips.setOpacity(kOpaque);
        chips.ShowValueText();
    }
    protocol().HandleMsg(NET_REQ_R_READY_POOL);
}

// The end of the hand has shown the server's amounts already, and a paid pile stays empty.
void TablePots::showUnpaidPots() const {
    for (int index = 0; index < Room_Info::kMaxPots; ++index) {
        ChipPile* chips = pile(index);
        if (!chips || chips->getChipPileValue() < 1) continue;
        chips->setOpacity(kOpaque);
        chips->ShowValueText();
    }
}
