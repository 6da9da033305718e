#pragma once

#include "Classes/TableComponents/AmountLabel.h"

// An amount as a stack of chips with a fold-out label. Its bottom chip is centred on its origin.
class ChipPile : public platform::Node {
public:
    static constexpr float kChipThickness = 1.8f;
    // A taller stack would reach the amounts beside the pots; the largest chips are the ones shown.
    static constexpr int kMaxChips = 13;

    // How a flight prepares each chip.
    enum class ChipPile_Move_Mode {
        Bet = 0,     // fades in from the stack's origin
        Gather = 1,  // the same, at full scale
        PayOut = 2,  // flies from where it lies, at full scale
    };

    // The chips fade in; the label is closed.
    static platform::Ref<ChipPile> createByValue(std::int64_t amount) {
        return platform::makeAndInit<ChipPile>(amount);
    }
    bool init(std::int64_t amount) { return initByValue(amount); }

    std::int64_t getChipPileValue() const { return amount_; }
    // Rewrites the label but not the chips: follow it with RankChipPile(). A negative amount is ignored.
    void setChipPileValue(std::int64_t amount);
    int getTopZ() const { return static_cast<int>(chips_->children().size()); }  // the number of chips

    // Builds the chips anew from the amount; unless `immediate`, they fade in one after another.
    void RankChipPile(bool immediate);
    // No chips and amount 0. The label keeps its text, so that it can still fold away.
    void EmptChipPile();
    // Fades the chips out, then removes the stack from its parent.
    void HideChipPileChip();

    void setShowValueText(bool open);  // at once
    // Both take a moment. Neither runs the completion that it is given.
    void ShowValueText(platform::ActionRef completion = nullptr);
    void HideValueText(platform::ActionRef completion = nullptr);
    void UpdatemValueToText() { label_.setAmount(amount_); }

    // Flies the chips, the top one first and the next `stagger` seconds later, to a point of the parent's
    // space. Gives the seconds that the caller should wait, which is a little less than the last chip needs.
    float MoveChip(ChipPile_Move_Mode mode, float duration, float stagger, platform::Vec2 target,
                   bool hideOnArrival, std::function<void()> onFirstArrival,
                   std::function<void()> onLastArrival);

    bool getmIsShowValueText() const { return labelIsOpen_; }
    void setmIsShowValueText(bool open) { labelIsOpen_ = open; }

    // For the owner's use; the stack neither reads nor changes these two.
    bool getmIsMoveing() const { return moving_; }
    void setmIsMoveing(bool moving) { moving_ = moving; }
    std::int64_t getmSavaData() const { return ownerData_; }
    void setmSavaData(std::int64_t data) { ownerData_ = data; }

private:
    bool initByValue(std::int64_t amount);
    void onExit() override { removeAllChildren(); }

    std::int64_t amount_ = 0;
    std::int64_t ownerData_ = 0;
    bool moving_ = false;
    bool labelIsOpen_ = false;
    AmountLabel label_;
    platform::Ref<Node> chips_;
};
