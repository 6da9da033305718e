/*
 * Runs a small card that slides in from above the screen and offers two rows, one for blocking a
 * player and one for reporting his picture. The look of both rows is derived from two outside
 * facts, the marker's visibility and the caller's flag, so each action changes its fact first and
 * then calls showRows(). A tap on either row goes through confirm(), except that unblocking
 * happens at once. shown_ and animating_ together decide which taps and motions are accepted.
 */
#include "Classes/Profile/Card/ReportLayer.h"

#include <algorithm>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/PhotoRecords.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/CloseButton.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"

using namespace platform;

namespace {

constexpr float kSlideTime = 0.4f;  // seconds
constexpr float kHaloScale = 0.75f;

constexpr const char* kBlockRow = "Image1";
constexpr const char* kReportRow = "Image2";

// How a row appears in one state: textKey is the caption beside the icon, buttonKey the title on
// the button. A row that is not usable keeps its title but has a dimmed, disabled button.
struct RowLook {
    const char* icon;
    const char* textKey;
    const char* buttonKey;
    bool usable;
};
constexpr RowLook kCanBlock{"Png/PlayerInfo/PlayerInfo_pingbi01.png", "STR_PLAYER_INF_BUTTON_BLOCK",
                            "STR_PLAYER_INF_BLOCKBUTTON", true};
constexpr RowLook kCanUnblock{"Png/PlayerInfo/PlayerInfo_pingbi02.png", "STR_PLAYER_INF_UNBLOCK",
                              "STR_PLAYER_INF_UNLOCKBUTTON", true};
constexpr RowLook kCannotBlock{kCanBlock.icon, "STR_PLAYER_INF_BLOCK", kCanBlock.buttonKey, false};
constexpr RowLook kCanReport{"Png/PlayerInfo/PlayerInfo_jubao02.png", "STR_PLAYER_INF_BUTTON_REPORT",
                             "STR_PLAYER_INF_REPORTBUTTON", true};
constexpr RowLook kCannotReport{"Png/PlayerInfo/PlayerInfo_jubao01.png", kCanReport.textKey,
                                kCanReport.buttonKey, false};

void showRow(const Node* row, const RowLook& look) {
    row->childByName<Widget>("Icon")->setPicture(look.icon);
    setCaption(row, "Text", textOf(look.textKey));
    auto* button = row->childByName<Button>("Button");
    button->setTitle(textOf(look.buttonKey));
    button->setEnabled(look.usable);
    button->setBright(look.usable);
}

// Called once per row from init(). showRow() later changes only the look, so the action itself
// must check whatever may have changed since.
void wireRow(const Node* row, std::function<void()> action) {
    PressEffect effect = rectPress();
    effect.backgroundScale = kHaloScale;
    auto* button = row->childByName<Button>("Button");
    button->setPressEffect(effect);
    button->onTap(std::move(action));
}

void trackBlock(int playerId, bool blocked) {
    track(Behavior::BlockPlayer, {{BehaviorParam::PlayerId, playerId}, {BehaviorParam::Blocked, blocked}});
}

}  // namespace

// Returns false when the layout cannot be loaded, before anything has been wired or shown.
bool ReportLayer::init(const std::string& playerName, Node* blockedMarker, int playerId, bool* canReport) {
    setCascadeOpacity(true);
    blockedMarker_ = blockedMarker;
    playerId_ = playerId;
    canReport_ = canReport;

    const Node* layout = addScreenLayout(this, "UI/PalyerInfo/PlayerInfo_Report.csb", 0, "ReportUI");
    if (!layout) return false;
    shade_ = layout->childByName("Panel");
    body_ = layout->childByName("Report");
    setCaption(body_, "Title", playerName);

    auto* close = body_->childByName<Widget>("close");
    // The block row gets an action only when there is a marker. toggleBlock(), block() and
    // unblock() rely on this and use blockedMarker_ without a null test.
    if (blockedMarker_) {
        close->onTap([this] { HideLayer(); });
        wireRow(body_->childByName(kBlockRow), [this] { toggleBlock(); });
    } else {
        wireCloseButton(close, [this] { HideLayer(); });
    }
    // The flag is read again at each tap, because a report made through this card clears it.
    wireRow(body_->childByName(kReportRow), [this] {
        if (!animating_ && mayReport()) confirm("STR_PLAYER_INF_REPORT", &ReportLayer::report);
    });
    showRows();

    shownPosition_ = body_->position();
    // The body waits half its height above the top edge. With a visible height of 720 and a body
    // 400 high, y is 920, which puts the lower edge of a centred body at 720, just out of sight.
    hiddenPosition_ = {shownPosition_.x, visibleSize().height + body_->size().height / 2};
    body_->setPosition(hiddenPosition_);
    shade_->setOpacity(0);
    ShowLayer();
    return true;
}

void ReportLayer::ShowLayer() {
    if (shown_ || animating_) return;
    shown_ = animating_ = true;
    // The shade's sequence alone ends the animating_ state. The body moves for the same
    // kSlideTime, so one callback serves both; different times would let taps in during the
    // motion.
    shade_->runAction(act::sequence({act::fadeIn(kSlideTime), act::call([this] { animating_ = false; })}));
    body_->runAction(act::moveTo(kSlideTime, shownPosition_));
}

// shown_ falls at the start of the motion, so an answer given to a question box while the card
// leaves is ignored by confirm().
void ReportLayer::HideLayer() {
    if (!shown_ || animating_) return;
    shown_ = false;
    animating_ = true;
    shade_->runAction(act::sequence({act::fadeOut(kSlideTime), act::call([this] { removeFromParent(); })}));
    body_->runAction(act::moveTo(kSlideTime, hiddenPosition_));
}

void ReportLayer::showRows() {
    const RowLook& blocking = !blockedMarker_               ? kCannotBlock
                              : blockedMarker_->isVisible() ? kCanUnblock
                                                            : kCanBlock;
    showRow(body_->childByName(kBlockRow), blocking);
    showRow(body_->childByName(kReportRow), mayReport() ? kCanReport : kCannotReport);
}

// The box belongs to the screen, and so may outlive this card.
void ReportLayer::confirm(const char* questionKey, void (ReportLayer::*action)()) {
    // The weak reference covers a card that is already gone, shown_ one that is closing, and
    // isRunning() one that is no longer on a running screen.
    TipsBox::CallTips(TipsBoxType::YesNo, "", questionKey, [weak = Weak<ReportLayer>(this), action] {
        if (ReportLayer* card = weak.get(); card && card->shown_ && card->isRunning()) (card->*action)();
    });
}

// Blocking asks first; unblocking does not.
void ReportLayer::toggleBlock() {
    if (animating_) return;
    blockedMarker_->isVisible() ? unblock() : confirm("STR_PLAYER_INF_BLOCK", &ReportLayer::block);
}

void ReportLayer::block() {
    log("this->mUserID = %d", playerId_);
    ClientProtocol::getInstance()->getShieldUids().push_back(playerId_);
    // The marker must change before showRows(), which reads it to choose between the two looks.
    blockedMarker_->setVisible(true);
    showRows();
    trackBlock(playerId_, true);
}

// A player is listed once: the card blocks only a player whose marker says he is not listed.
void ReportLayer::unblock() {
    // A reference to the shared list, so that the erase takes effect there and not on a copy.
    std::vector<int>& blocked = ClientProtocol::getInstance()->getShieldUids();
    if (const auto listed = std::ranges::find(blocked, playerId_); listed != blocked.end()) {
        blocked.erase(listed);
        trackBlock(playerId_, false);
    }
    // The marker is cleared even if the player was not in the list; only the tracking depends on
    // finding him.
    blockedMarker_->setVisible(false);
    showRows();
}

// Reached only after mayReport() was true, so canReport_ is not null here. Clearing the caller's
// flag also keeps the row disabled in a later card that is given the same flag.
void ReportLayer::report() {
    *canReport_ = false;
    ClientProtocol::getInstance()->HandleMsg(
        NET_REQ_PHOTO_HEAD_REPORT, ImgDetailsSendInfo{.playerID = playerId_, .func = PhotoFunc::HeadReport});
    showRows();
    track(Behavior::ReportPortrait, {{BehaviorParam::PlayerId, playerId_}});
}
