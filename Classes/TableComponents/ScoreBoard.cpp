/*
 * Shows an amount on a folding label with a mark for all-in, call or raise, and receives the chips
 * that fly to it. It opens and closes either at once through SetScoreBoard() or animated through
 * ShowScoreBoard() and HideScoreBoard(). AddChipPile() sends a stack on its way; when its last
 * chip lands, the text is refreshed, the board opens unless its amount is 0, and the stack fades
 * out and removes itself.
 */
#include "Classes/TableComponents/ScoreBoard.h"

#include <cmath>

#include "Classes/TableComponents/ChipPile.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/Widget.h"

using namespace platform;

namespace {

constexpr int kLabelTag = 1000;
constexpr const char* kMarkName = "Image_Mark";
constexpr int kMarkZ = 2;

// Seconds
constexpr float kFadeTime = 0.2f;
constexpr float kUnfoldDelay = 0.1f;
constexpr float kDefaultFlightTime = 0.4f;
constexpr float kDefaultStagger = 0.05f;
constexpr float kNoTime = 1e-6f;

const char* markOf(ScoreBoardMode mode) {
    switch (mode) {
        case ScoreBoardMode::AllIn: return "Png/GameScene/GameScene_A.png";
        case ScoreBoardMode::Call: return "Png/GameScene/GameScene_C.png";
        case ScoreBoardMode::Raise: return "Png/GameScene/GameScene_R.png";
        default: return nullptr;
    }
}

}  // namespace

bool ScoreBoard::init() {
    setCascadeOpacity(true);
    if (!label_.addTo(*this, kLabelTag)) return false;
    // The mark has to exist before setScoreBoardMode() below, which looks it up by name to set its
    // picture.
    label_.root().addChild(make<ImageView>(), kMarkZ, kMarkName);
    SetScoreBoard(false);
    setScoreBoardMode(ScoreBoardMode::Call);
    return true;
}

void ScoreBoard::onExit() {
    // Without this reset, a later init() would find Call already set and leave its new mark
    // without a picture.
    mode_ = ScoreBoardMode::None;
    removeAllChildren();
}

void ScoreBoard::setScoreBoardMode(ScoreBoardMode mode) {
    const char* mark = markOf(mode);
    // A mode without a picture changes nothing: the former mark and mode_ both stay.
    if (!mark || mode == mode_) return;
    label_.root().childByName<ImageView>(kMarkName)->setPicture(mark);
    mode_ = mode;
}

void ScoreBoard::setLabelSide(LabelSide side) {
    label_.setSide(side, label_.root().childByName(kMarkName)->size().height / 2);
}

void ScoreBoard::SetScoreBoard(bool open) {
    open_ = open;
    updateShowText();
    label_.setOpen(open);
    // A fade still running from an animated opening or closing would overwrite the opacity set
    // next.
    label_.root().stopAllActions();
    label_.root().setOpacity(open ? kOpaque : 0);
}

void ScoreBoard::ShowScoreBoard() {
    log("My ShowScoreBoard point x = %f,y = %f", position().x, position().y);
    open_ = true;
    updateShowText();
    label_.root().stopAllActions();
    label_.root().runAction(act::fadeIn(kFadeTime));
    label_.unfold(kFadeTime, kUnfoldDelay);
}

void ScoreBoard::HideScoreBoard() {
    open_ = false;
    label_.root().stopAllActions();
    // The board stays visible for the time that the label is given to fold, and fades only after
    // that.
    label_.root().runAction(act::sequence({act::delay(kFadeTime), act::fadeOut(kFadeTime)}));
    label_.fold(kFadeTime);
}

void ScoreBoard::AddChipPile(ChipPile* pile, Vec2 target, float duration, float stagger) {
    if (!pile) return;
    // If either time is practically zero, both are replaced: a duration of 1 with a stagger of 0
    // becomes 0.4 and 0.05, not 1 and 0.05.
    if (std::abs(duration) < kNoTime || std::abs(stagger) < kNoTime) {
        duration = kDefaultFlightTime;
        stagger = kDefaultStagger;
    }
    // The stack runs this itself, so it is there; the board may have gone.
    const auto onLanded = [self = Weak<ScoreBoard>(this), pile] {
        if (ScoreBoard* board = self.get()) {
            board->updateShowText();
            if (board->amount_ != 0) board->ShowScoreBoard();
        }
        // Outside the check on purpose: the stack has to clear itself away even when the board is
        // gone.
        pile->HideChipPileChip();
    };
    pile->MoveChip(ChipPile::ChipPile_Move_Mode::Bet, duration, stagger, target, false, {}, onLanded);
}
