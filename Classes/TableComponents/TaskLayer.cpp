/*
 * Runs a pop-up with rows of tasks that slides in from above, waits under a busy sign for the list
 * and then fades its rows in. The task records live in the protocol object; the rows are redrawn
 * from them whenever a list or a single new task arrives. For an unfinished timed task a paused
 * TimerNode, a child tagged with the row number, holds the seconds left, and a one-second timer
 * counts it down while the user sits with others. At zero the row's button is enabled, and
 * pressing it asks for the award. mIsShow and mIsRun keep slides, presses and late replies from
 * mixing.
 */
#include "Classes/TableComponents/TaskLayer.h"

#include <algorithm>
#include <array>

#include "Classes/Client/TableScreen.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/CloseButton.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Tools/TimerNode.h"
#include "Classes/TableComponents/CurrentRoom.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"

using namespace platform;
using namespace table;

namespace {

constexpr int kRowCount = TaskTabelInfo::kRowCount;
constexpr int kLayoutTag = kRowCount;  // the tags below it are those of the rows' countdowns
constexpr const char* kTickTimer = "updateTask";
constexpr std::array kRowWidgets{"Reward_Icon", "Reward_Number", "Reward_Info", "Reward_Progress",
                                 "Reward_Get"};

// Seconds
constexpr float kSlideTime = 0.3f;
constexpr float kSpinnerFadeTime = 0.1f;
constexpr float kRowFadeTime = 0.2f;
constexpr float kRowFadeGap = 0.05f;
constexpr float kSwapFadeTime = 0.3f;
constexpr float kSwapPause = 0.1f;

TaskTabelInfo& taskOf(int row) {
    return *protocol().Gettasktabel(row);
}

// A count, or seconds; 0 when the task is complete.
std::int64_t remainderOf(const TaskTabelInfo& task) {
    // Progress beyond the goal counts as complete: 7 of 10 leaves 3, and 12 of 10 leaves 0.
    // Widening first keeps the subtraction from overflowing.
    return std::max<std::int64_t>(std::int64_t{task.schedule} - task.curr, 0);
}

std::string countdownText(std::int64_t seconds) {
    // Capped before the cast, since a larger value would not fit the int that the formatter is
    // given.
    return localTools::s_to_t_s(
        static_cast<int>(std::min<std::int64_t>(seconds, std::numeric_limits<int>::max())));
}

// True when the user is seated and at least two seats are marked as taken, the user's own among
// them. Timed tasks stand still otherwise.
bool userSitsInCompany() {
    if (!userIsSeated()) return false;
    int players = 0;
    for (int seat = 0; seat < std::min(room().maxPlayerNum, kPokDengSeatCount); ++seat) {
        const auto* record = protocol().GetUserInfoBySeverID(seat);
        if (record && record->getm_MarkHaveUser()) ++players;
    }
    return players > 1;
}

}  // namespace

void showTaskBadge(Node* buttonLayer) {
    Node* badge = buttonLayer ? buttonLayer->find("B_Task/NewTask") : nullptr;
    if (!badge) return;
    // A negative count is shown as none. The number is written even while the badge is
    // transparent.
    const int finished = std::max(room().finishQry, 0);
    badge->setOpacity(finished > 0 ? kOpaque : 0);
    badge->find<Text>("NewTaskNumber")->setText(std::to_string(finished));
}

std::string TaskLayer::GetShowImgById(int taskId) {
    // Only the last digit matters: 12 gives picture B, 13 gives C, and 11 or 17 gives A.
    const int lastDigit = taskId % 10;
    return format("Png/TaskLayer/TaskLayer_%c.png", lastDigit == 2 ? 'B' : lastDigit == 3 ? 'C' : 'A');
}

bool TaskLayer::init() {
    setCascadeOpacity(true);
    const auto layout = loadScreenLayout("UI/GameScene/TaskLayer.csb");
    if (!layout) return false;
    addChild(layout, 0, kLayoutTag);
    setVisible(false);
    // Ticks while the pop-up is hidden too; updateTask() returns at once then.
    schedule(kTickTimer, 1, [this] { updateTask(); });

    shade_ = layout->find<Widget>("Panel_Bg");
    box_ = layout->find<Widget>("I_BG");
    for (Widget* widget : {shade_, box_}) {
        widget->setOpacity(0);
        widget->setEnabled(false);
    }
    mShowPos = box_->position();
    // Half the screen plus half the box: for a screen 720 high and a box 500 high, the box waits
    // 610 above its shown place, which clears the upper edge if that place is the middle.
    mHidePos = mShowPos + Vec2{0, (visibleSize().height + box_->size().height) / 2};
    box_->setPosition(mHidePos);

    shade_->onTap([this] { HideLayer(true); });
    wireCloseButton(box_->find<Button>("Close"), [this] { HideLayer(false); });
    PressEffect press = rectPress();
    press.backgroundScale = 0.75f;
    for (int row = 0; row < kRowCount; ++row) {
        auto* button = panel(row).find<Button>("Reward_Get");
        button->setEfectSwitch(false);
        button->setPressEffect(press);
        button->onTap([this, row] { claim(row); });
    }
    return true;
}

void TaskLayer::onExit() {
    unschedule(kTickTimer);
    removeAllChildren();
}

// Rows count from 0 but the layout's names from 1, so row 0 is "Panel_01".
Node& TaskLayer::panel(int row) const {
    return *box_->childByName(format("Panel_0%d", row + 1));
}

void TaskLayer::ShowLayer() {
    if (mIsRun || mIsShow) return;
    mIsRun = mIsShow = true;
    setVisible(true);
    for (Widget* widget : {shade_, box_}) {
        widget->stopAllActions();
        widget->setEnabled(true);
    }
    // The shade's action ends the slide for both widgets, which is right only while both take
    // kSlideTime.
    shade_->runAction(act::sequence({act::fadeIn(kSlideTime), act::call([this] { mIsRun = false; })}));
    box_->runAction(act::together({act::fadeIn(kSlideTime), act::moveTo(kSlideTime, mShowPos)}));

    for (int row = 0; row < kRowCount; ++row) {
        // This also cancels a swap begun by UpdatePanels(row) before the pop-up was closed, which
        // would otherwise fill and show the row too early.
        panel(row).stopAllActions();
        panel(row).setOpacity(0);
        panel(row).setVisible(false);  // or its unseen button would take touches
    }
    box_->find("NoTasks")->setVisible(false);
    showBusy(box_,
             {.position = box_->size().center(), .fadeDelay = kSlideTime, .fadeTime = kSpinnerFadeTime});
}

void TaskLayer::HideLayer(bool) {
    if (mIsRun || !mIsShow) return;
    mIsShow = false;
    mIsRun = true;
    const auto onClosed = [this] {
        mIsRun = false;
        setVisible(false);
        shade_->setEnabled(false);
    };
    shade_->stopAllActions();
    shade_->runAction(act::sequence({act::fadeOut(kSlideTime), act::call(onClosed)}));
    // The box takes no more presses from here on, while the shade is switched off only when the
    // slide has ended.
    box_->setEnabled(false);
    box_->stopAllActions();
    // The box leaves by sliding without fading, so a fade-in that was stopped short must not leave
    // it half transparent.
    box_->setOpacity(kOpaque);
    box_->runAction(act::moveTo(kSlideTime, mHidePos));

    hideBusy(box_);
    // The countdowns end with the visit; the next list builds new ones. Their tags lie below
    // kLayoutTag, so the layout stays.
    for (int row = 0; row < kRowCount; ++row) removeChildByTag(row);
    if (TableScreen* table = tableInUse()) table->updateTaskInfo();
}

void TaskLayer::UpdatePanels() {
    // A list that arrives after the pop-up was closed is dropped.
    if (!mIsShow) return;
    bool anyTask = false;
    for (int row = 0; row < kRowCount; ++row) {
        setPanelForName(row);
        anyTask |= taskOf(row).filled;
        panel(row).setVisible(taskOf(row).filled);
        // The rows appear one after another: the fourth starts after 3 * 0.05 = 0.15 s and is done
        // at 0.35 s.
        panel(row).runAction(act::sequence(
            {act::delay(row * kRowFadeGap), act::fadeIn(kRowFadeTime), act::scaleTo(kRowFadeTime, 1)}));
    }
    box_->find("NoTasks")->setVisible(!anyTask);
    hideBusy(box_);
}

void TaskLayer::onRefused() {
    hideBusy(box_);
}

void TaskLayer::UpdatePanels(int row) {
    const TaskTabelInfo* task = protocol().Gettasktabel(row);
    if (!mIsShow || !task || !task->filled) return;
    for (const char* name : kRowWidgets) {
        Node* widget = panel(row).find(name);
        widget->stopAllActions();
        // The widgets are out after 0.3 s, stay unseen until 0.4 s and are back at 0.7 s. The new
        // task is written at 0.4 s, so the change of text and picture is not seen.
        widget->runAction(
            act::sequence({act::fadeOut(kSwapFadeTime), act::delay(kSwapPause), act::fadeIn(kSwapFadeTime)}));
    }
    panel(row).runAction(act::after(kSwapFadeTime + kSwapPause, [this, row] {
        // Asked again because the pop-up may have been closed during the wait.
        if (!mIsShow) return;
        setPanelForName(row);
        panel(row).setVisible(true);
    }));
}

void TaskLayer::setPanelForName(int row) {
    const TaskTabelInfo& task = taskOf(row);
    // A task with a time text shows its remainder as a countdown, another one its count, such as
    // "7/10".
    const bool timed = !task.time.empty();
    const std::int64_t remainder = remainderOf(task);
    panel(row).find<Text>("Reward_Info")->setText(task.desc);
    panel(row).find<Widget>("Reward_Icon")->setPicture(GetShowImgById(task.id));
    panel(row).find<Text>("Reward_Number")->setText(localTools::ToChipString(task.award, true));
    setProgress(row, timed ? countdownText(remainder) : format("%d/%d", task.curr, task.schedule));
    setClaimable(row, remainder == 0);

    // Removed before any new one is added, so a row never has two countdowns under its tag. A
    // complete or untimed task is left without one.
    removeChildByTag(row);
    if (!timed || remainder == 0) return;
    const auto countdown = TimerNode::createTimer(TimerNode::kSecondsDown, remainder);
    countdown->setIsPause(true);  // it only holds the seconds: updateTask() decides which of them count
    addChild(countdown, 0, row);
}

void TaskLayer::setProgress(int row, const std::string& text) {
    panel(row).find<Text>("Reward_Progress")->setText(text);
}

void TaskLayer::setClaimable(int row, bool claimable) {
    auto* button = panel(row).find<Button>("Reward_Get");
    button->setEnabled(claimable);
    button->setBright(claimable);
}

void TaskLayer::updateTask() {
    if (!isVisible() || !userSitsInCompany()) return;
    for (int row = 0; row < kRowCount; ++row) {
        // A row whose award was requested no longer has this state and is skipped.
        if (taskOf(row).timed == TaskTabelInfo::State::Timed) countDown(row);
    }
}

void TaskLayer::countDown(int row) {
    auto* countdown = childByTag<TimerNode>(row);
    if (!countdown) return;  // the task is complete, or the list has not come yet
    const std::int64_t seconds = countdown->getTimer_s();
    // The seconds are shown before they are lowered: a countdown of 2 shows 2, 1 and 0 on three
    // ticks, and the third enables the button.
    setProgress(row, countdownText(seconds));
    if (seconds > 0) return countdown->setTimer_s(seconds - 1);
    setClaimable(row, true);
    countdown->removeFromParent();
}

void TaskLayer::claim(int row) {
    if (mIsRun || !mIsShow) return;
    playSound("Sound/sfx_game_missionchip.ogg");
    TaskTabelInfo& task = taskOf(row);
    // The state and the disabled button keep the row from being counted or claimed again until
    // setPanelForName() redraws it from its record.
    task.timed = TaskTabelInfo::State::AwardRequested;
    protocol().HandleMsg(NET_REQ_TASK_AWARD, task.id);
    setClaimable(row, false);
}
