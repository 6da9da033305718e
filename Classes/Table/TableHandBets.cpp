/*
 * Shows a bet or a fold at its seat: the sound, the stack, the chips or cards in flight, and then
 * the turn ring and the action bar. The kind of a bet is worked out from the player's record and
 * the room's highest bet, and it selects the sound and the score board's mark. moveToBetBoard also
 * serves the blinds.
 */
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/ChipPile.h"
#include "Classes/TableComponents/ScoreBoard.h"
#include "Platform/Scene/Stage.h"

using namespace platform;
using namespace table;

namespace {

struct BetLook {
    const char* sound;
    ScoreBoardMode mark;
};

// In the order of BetKind.
constexpr BetLook kBetLooks[] = {
    {"Sound/sfx_game_check.ogg", ScoreBoardMode::None},
    {"Sound/sfx_game_call.ogg", ScoreBoardMode::Call},
    {"Sound/sfx_game_allin.ogg", ScoreBoardMode::AllIn},
    {"Sound/sfx_game_raise.ogg", ScoreBoardMode::Raise},
};

constexpr int kBetChipsZ = 100;
constexpr float kChipStagger = 0.05f;

// A fold; seconds and degrees
constexpr std::array kThrowDelays{0.05f, 0.15f};
constexpr float kOwnCardFadeTime = 0.25f;
constexpr float kThrowTime = 0.3f;
constexpr float kThrowSpin = 540;

// The kind's value is the index, so a new BetKind needs its row at the same position in the table.
const BetLook& lookOf(BetKind kind) {
    return kBetLooks[static_cast<int>(kind)];
}

// Compares the bet with what was missing to match the highest one. With a highest bet of 200 and
// 50 already put in, 150 only calls and 151 raises.
bool raisesTheStreet(const TablePalyerInfo& player) {
    return player.getm_CurBetNum() > room().maxBetChip - player.getm_curRunMoney();
}

// The order of the tests matters: a bet of the whole stack counts as all-in even if it also
// raises, and a bet of 0 is a check even with an empty stack.
BetKind kindOfLastBet(const TablePalyerInfo& player) {
    if (player.getm_CurBetNum() == 0) return BetKind::Check;
    if (player.getm_CurBetNum() >= player.getm_totalMoney()) return BetKind::AllIn;
    return raisesTheStreet(player) ? BetKind::Raise : BetKind::Call;
}

}  // namespace

BetKind TableHand::CheckBetMoneyMode(const TablePalyerInfo& player) {
    const BetKind kind = kindOfLastBet(player);
    playSound(lookOf(kind).sound);
    return kind;
}

void TableHand::moveToBetBoard(const UserTable& seat, std::int64_t chips, Vec2 from, int z,
                               float duration) const {
    const auto pile = ChipPile::createByValue(chips);
    // Without a pile for this amount nothing flies, and the bet board is not credited either.
    if (!pile) return;
    pile->setPosition(from);
    table_.view.layer(TableLayer::Flights).addChild(pile, z);
    seat.putOnBetBoard(chips);
    seat.scoreBoard->AddChipPile(pile, seat.place.betBoard, duration, kChipStagger);
}

void TableHand::updateLoaclTanlePalyBet(int number) {
    const UserTable* seat = table_.seats.GetLoaclUserTableBySeveID(number);
    if (!seat || !seat->isOccupied() || !seat->panel()) return;
    const PlayerPanel panel = *seat->panel();
    const TablePalyerInfo& player = *seat->player;
    const BetKind kind = CheckBetMoneyMode(player);
    const std::int64_t chips = player.getm_CurBetNum();

    // The record's stack is from before the bet, so the chips come off here: 1000 with a bet of
    // 300 shows 700. It never shows less than 0.
    panel.showStack(std::max<std::int64_t>(player.getm_totalMoney() - chips, 0));
    if (chips > 0) {
        if (kind == BetKind::AllIn) fadeInAnew(&panel.allInMark(), kQuickFade);
        seat->scoreBoard->setScoreBoardMode(lookOf(kind).mark);
        moveToBetBoard(*seat, chips, seat->place.seat - Vec2{0, panel.height() / 2}, kBetChipsZ);
    }
    panel.closeTurnRing();

    if (seat->isOwnSeat()) {
        table_.bar.reset();
    } else if (raisesTheStreet(player)) {
        // This asks about the amount and not the kind, so an all-in above the highest bet reaches
        // the bar as a raise too.
        table_.bar.onOthersRaise();
    }
}

void TableHand::updateLoaclTanlePalyFold(int number) {
    const UserTable* seat = table_.seats.GetLoaclUserTableBySeveID(number);
    if (!seat || !seat->panel()) return;
    const PlayerPanel panel = *seat->panel();
    playSound("Sound/sfx_game_fold.ogg");
    panel.playFold();
    seat->showStack();  // with what the fold took from the bets that nobody else can match
    if (seat->isOwnSeat()) {
        panel.hideOwnCards();
        table_.bar.reset();
    }
    throwAwayCards(*seat);
    panel.closeTurnRing();
    // Comes last, when the fold has been shown in full, as it may end the play.
    table_.seats.stopPlayIfDecided(number);
}

void TableHand::throwAwayCards(const UserTable& seat) const {
    const Vec2 middle = table_.view.layer(TableLayer::HoleCards).worldToLocal(visibleSize().center());
    for (const TableSeats::HoleCard which : TableSeats::kHoleCards) {
        Node* card = table_.seats.holeCard(seat, which);
        if (!card) continue;
        const auto flight = act::together(
            {settleAt(kThrowTime, middle), act::rotateBy(kThrowTime, kThrowSpin), act::fadeOut(kThrowTime)});
        // The second card leaves a tenth of a second after the first. Cards of a seat that shows
        // the user fade in before they are thrown; for other seats that step is null.
        card->runAction(act::sequence({seat.showsUser() ? act::fadeIn(kOwnCardFadeTime) : nullptr,
                                       act::delay(kThrowDelays[which]), flight, act::removeSelf()}));
    }
}
