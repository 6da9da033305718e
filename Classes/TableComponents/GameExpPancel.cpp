/*
 * Keeps its own copy of the user's experience, maximum and level, and moves it towards the live
 * record one step a frame. ShowPanel() takes the copy, UpdateExp() lets the counting start, and
 * update() steps until the copy equals the record. Then finishCount() starts the delayed fade-out
 * and, after a gained level, asks the table in use for the pop-up. The texts and the bar are drawn
 * from the copy alone.
 */
#include "Classes/TableComponents/GameExpPancel.h"

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/TableScreen.h"
#include "Classes/Client/UserInfo.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Layout/Layout.h"
#include "Platform/Widgets/Bars.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr const char* kCountTimer = "count";

// Seconds
constexpr float kFadeInTime = 0.3f;
constexpr float kLingerTime = 3;
constexpr float kFadeOutTime = 1.5f;

}  // namespace

GameExpPancel::Progress GameExpPancel::usersProgress() {
    const UserInfo* user = UserInfo::getInstance();
    return {user->getCurExp(), user->getMaxExp(), user->getLv()};
}

bool GameExpPancel::init() {
    layout_ = loadLayout("UI/GameScene/GameScene_Node_ExpPanel.csb");
    if (!layout_) return false;
    layout_->setCascadeOpacity(true);
    layout_->setOpacity(0);
    addChild(layout_, 0, "ExpPanel");
    shown_ = usersProgress();
    return true;
}

void GameExpPancel::onEnter() {
    scheduleEveryFrame(kCountTimer, [this](float) { update(); });
}

void GameExpPancel::onExit() {
    unschedule(kCountTimer);
    removeAllChildren();
}

void GameExpPancel::ShowPanel(float) {
    shown_ = usersProgress();
    log(" GameExpPancel::ShowPanel: %d %d %d", shown_.experience, shown_.maximum, shown_.level);
    // A fade-out still waiting from an earlier HidePanel() would otherwise hide the panel again.
    layout_->stopAllActions();
    layout_->runAction(act::fadeIn(kFadeInTime));
    log("GameExpPancel Show mParent = %f", percent());
    redraw();
}

void GameExpPancel::HidePanel() {
    layout_->stopAllActions();
    layout_->runAction(act::sequence({act::delay(kLingerTime), act::fadeOut(kFadeOutTime)}));
}

void GameExpPancel::update() {
    if (!counting_) return;
    const Progress goal = usersProgress();
    log(" GameExpPancel::update: ||%ld %d ||%ld %d", long{goal.experience}, shown_.experience,
        long{goal.maximum}, shown_.maximum);
    if (shown_ == goal) {
        finishCount();
    } else {
        stepTowards(goal);
    }
    log("GameExpPancel update mParent = %f", percent());
    redraw();
}

void GameExpPancel::stepTowards(const Progress& goal) {
    // Counting runs from 0 to one below the maximum, so a goal such as 500/500 would never be met.
    // Such a goal is taken over in one step.
    const bool countCanArrive = goal.experience >= 0 && goal.experience < goal.maximum;
    if (!countCanArrive) {
        levelChanged_ |= goal.level > shown_.level;
        shown_ = goal;
    } else if (std::int64_t{shown_.experience} + 1 < shown_.maximum) {
        ++shown_.experience;
    } else {
        // The point that would fill the bar starts the new level instead. From 98/100 at level 4
        // to 2/200 at level 5, the panel shows 99/100, then 0/200 at level 5, then 1 and 2.
        // Several levels gained at once are passed in this single step.
        shown_ = {0, goal.maximum, goal.level};
        levelChanged_ = true;
    }
}

void GameExpPancel::finishCount() {
    counting_ = false;
    HidePanel();
    // Reading the flag also clears it, so one count opens the pop-up at most once.
    if (!std::exchange(levelChanged_, false)) return;
    const DropRecInfo* drop = ClientProtocol::getInstance()->getDropData();
    TableScreen* table = tableInUse();
    if (drop && table) table->calllvupLayer(drop->award);
}

float GameExpPancel::percent() const {
    // A maximum of 0 would divide by zero. The float factor comes first, so the product cannot
    // overflow an int.
    return shown_.maximum < 1 ? 0 : 100.0f * shown_.experience / shown_.maximum;
}

void GameExpPancel::redraw() {
    layout_->find<Text>("Text_Lv")->setText(format("lv %d", shown_.level));
    layout_->find<Text>("Text_Exp")->setText(format("%d/%d", shown_.experience, shown_.maximum));
    layout_->find<ProgressBar>("LoadingBar")->setPercent(percent());
}
