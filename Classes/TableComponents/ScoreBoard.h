#pragma once

#include "Classes/TableComponents/AmountLabel.h"

class ChipPile;

enum class ScoreBoardMode { None = -1, AllIn = 1002, Call = 1003, Raise = 1004 };

// A seat's bet of this street, with a mark for the kind of its last bet. The mark is centred on the origin.
class ScoreBoard : public platform::Node {
public:
    // Closed, with amount 0 and the call mark.
    static platform::Ref<ScoreBoard> create() { return platform::makeAndInit<ScoreBoard>(); }
    bool init();

    void setScoreBoardMode(ScoreBoardMode mode);  // a mode without a mark is ignored
    void setLabelSide(LabelSide side);

    std::int64_t getmValue() const { return amount_; }
    void setmValue(std::int64_t amount) { amount_ = amount; }  // does not redraw
    void updateShowText() { label_.setAmount(amount_); }

    bool getmIsShow() const { return open_; }
    void setmIsShow(bool open) { open_ = open; }
    void SetScoreBoard(bool open);  // at once
    void ShowScoreBoard();
    void HideScoreBoard();

    // Flies the stack to the target; when it has landed the board shows its amount and the stack removes
    // itself. A duration or a stagger of 0 chooses the default flight.
    void AddChipPile(ChipPile* pile, platform::Vec2 target, float duration = 0, float stagger = 0);

private:
    void onExit() override;

    ScoreBoardMode mode_ = ScoreBoardMode::None;
    std::int64_t amount_ = 0;
    bool open_ = false;
    AmountLabel label_;
};
