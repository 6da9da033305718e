/*
 * Splits an amount into chip nodes and animates them as a stack. Every chip's tag is its level,
 * counted from 0 at the bottom without gaps, and the loops that fade or fly the chips rely on this
 * to find them by tag. The amount and the chips change separately: setChipPileValue() touches the
 * number and the label, and RankChipPile() rebuilds the chips from it.
 */
#include "Classes/TableComponents/ChipPile.h"

#include <algorithm>

#include "Classes/TableComponents/Chip.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace {

using MoveMode = ChipPile::ChipPile_Move_Mode;

constexpr int kLabelTag = 999;
constexpr int kChipsTag = 1000;
constexpr int kChipsZ = 1;

// Seconds
constexpr float kChipFadeIn = 0.2f;
constexpr float kChipFadeInGap = 0.03f;
constexpr float kChipFadeOut = 0.1f;
constexpr float kRemovalDelay = 0.3f;
constexpr float kLabelFold = 0.3f;

// Shares of the stagger, for each chip: what its flight is shorter than the one before, and what callers
// wait.
constexpr float kCatchUpShare = 0.2f;
constexpr float kWaitShare = 0.7f;

// Stops a fade-in left over from RankChipPile(), which would otherwise compete with the flight's
// own. For Bet and Gather, a chip above the faint limit goes back to 0 so that it visibly fades
// in, while a fainter one goes on from where it is. PayOut leaves before that and keeps both place
// and opacity.
void prepareForFlight(Node& chip, MoveMode mode) {
    constexpr int kFaintOpacity = 100;
    chip.stopAllActions();
    if (mode != MoveMode::Bet) chip.setScale(1);
    if (mode == MoveMode::PayOut) return;
    if (chip.opacity() > kFaintOpacity) chip.setOpacity(0);
    chip.setPosition({});
}

// Calling an empty std::function throws, so an empty callback becomes a null entry in the sequence
// instead.
ActionRef callIfAny(const std::function<void()>& callback) {
    return callback ? act::call(callback) : nullptr;
}

}  // namespace

bool ChipPile::initByValue(std::int64_t amount) {
    setCascadeOpacity(true);
    amount_ = amount;
    if (!label_.addTo(*this, kLabelTag)) return false;
    chips_ = make<Node>();
    chips_->setCascadeOpacity(true);
    addChild(chips_, kChipsZ, kChipsTag);
    RankChipPile(false);
    setShowValueText(false);
    return true;
}

void ChipPile::setChipPileValue(std::int64_t amount) {
    if (amount < 0) return;
    amount_ = amount;
    UpdatemValueToText();
}

void ChipPile::RankChipPile(bool immediate) {
    chips_->removeAllChildren();
    std::int64_t remaining = amount_;
    // Takes the largest fitting chip each time, so the big ones lie at the bottom: 1'265 gives
    // 1'000, 100, 100, 50, 10 and 10. The last 10 stands for the remaining 5 and takes the rest
    // below zero, which ends the loop. What is left after kMaxChips chips is not drawn.
    for (int level = 0; remaining >= 1 && level < kMaxChips; ++level) {
        const int type = Chip::AnalyticalValueToType(remaining);
        const auto chip = Chip::createByType(type);
        if (!chip) return;
        log("RankChipPile ChipType = %d", type);
        chip->setPositionY(level * kChipThickness);
        chips_->addChild(chip, level, level);
        log("RankChipPile tag ->TopZ = %d", getTopZ());
        remaining -= chip->getChipValue();
        if (immediate) continue;
        chip->setOpacity(0);
        chip->runAction(act::sequence({act::delay(level * kChipFadeInGap), act::fadeIn(kChipFadeIn)}));
    }
}

void ChipPile::EmptChipPile() {
    chips_->removeAllChildren();
    amount_ = 0;
}

void ChipPile::HideChipPileChip() {
    for (int level = getTopZ() - 1; level >= 0; --level) {
        log("HideChipPileChip find tag = %d", level);
        Node* chip = chips_->childByTag(level);
        chip->stopAllActions();
        chip->runAction(act::fadeOut(kChipFadeOut));
    }
    // The delay has to outlast kChipFadeOut, or the stack would vanish in the middle of the fade.
    runAction(act::sequence({act::delay(kRemovalDelay), act::removeSelf()}));
}

void ChipPile::setShowValueText(bool open) {
    labelIsOpen_ = open;
    UpdatemValueToText();
    label_.setOpen(open);
}

void ChipPile::ShowValueText(ActionRef) {
    labelIsOpen_ = true;
    UpdatemValueToText();
    label_.unfold(kLabelFold);
}

void ChipPile::HideValueText(ActionRef) {
    labelIsOpen_ = false;
    label_.fold(kLabelFold);
}

float ChipPile::MoveChip(ChipPile_Move_Mode mode, float duration, float stagger, Vec2 target,
                         bool hideOnArrival, std::function<void()> onFirstArrival,
                         std::function<void()> onLastArrival) {
    const int count = getTopZ();
    // Callers count and remove a stack on its arrival, so even one without chips has to arrive.
    if (count == 0) {
        runAction(act::sequence({act::delay(duration), callIfAny(onFirstArrival), callIfAny(onLastArrival)}));
    }
    for (int turn = 0; turn < count; ++turn) {
        const int level = count - 1 - turn;
        log("RankChipPile find tag = %d", level);
        Node* chip = chips_->childByTag(level);
        prepareForFlight(*chip, mode);
        // Later chips start later but fly faster. With a duration of 0.4 and a stagger of 0.05,
        // the third chip (turn 2) starts at 0.1, flies for 0.38 and lands at 0.48. The lower bound
        // keeps a tall stack with a long stagger from getting a negative time.
        const float flightTime = std::max(duration - turn * stagger * kCatchUpShare, 0.0f);
        // Chips are placed relative to the stack, so its position is taken off the target. A lone
        // chip is both turn 0 and level 0, and reports the first arrival before the last.
        const auto arrival = act::sequence({
            act::eased(ease::sineOut, act::moveTo(flightTime, target - position())),
            hideOnArrival ? act::hide() : act::show(),
            turn == 0 ? callIfAny(onFirstArrival) : nullptr,
            level == 0 ? callIfAny(onLastArrival) : nullptr,
        });
        const auto fadeIn = act::eased(ease::sineOut, act::fadeIn(kChipFadeIn));
        chip->runAction(act::sequence({act::delay(turn * stagger), act::together({arrival, fadeIn})}));
    }
    // An estimate, not the moment of landing: 13 chips at 0.4 and 0.05 give 0.855 while the last
    // lands at 0.88, and a single chip gives 0.435 but lands at 0.4. Work that depends on the
    // landing belongs in onLastArrival.
    return count * kWaitShare * stagger + duration;
}
