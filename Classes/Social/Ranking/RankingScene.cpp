/*
 * Runs the leader board screen. LandProtocol owns the boards; the scene keeps just the type of the
 * current one and looks it up through board() each time. Choosing a tab leads to chooseBoard(),
 * which draws a board that is already there or asks the server and locks the tabs until
 * HandleMsg() gets the answer. The boards are released on entering and on leaving, so a visit
 * starts with none. The list is filled in steps as the user pulls at its end, and a timer keeps
 * the clock on the panel going.
 */
#include "Classes/Social/Ranking/RankingScene.h"

#include "Classes/Client/LandProtocol.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Public/Tools/ExpandTouchArea.h"
#include "Classes/Social/Ranking/BoardViews.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

// A board of 50 players fills up in steps to 20, 40 and then 50 rows.
constexpr int kRowsPerStep = 20;
constexpr int kRowsInView = 5;
constexpr float kExplanationRowShare = 1.f / 9;  // of the panel's height
constexpr int kClockInterval = 1;                // seconds
constexpr float kHalfTurn = 180;

// Tabs, messages and tracked kinds all count the boards from 0.
RankType boardInSlot(int slot) {
    // Types are numbered one higher than slots: slot 0 is the type of value 1, and slotOf() turns
    // it back into 0. The tabs must therefore stand in the order of the enum.
    return static_cast<RankType>(slot + 1);
}

int slotOf(RankType type) {
    return static_cast<int>(type) - 1;
}

void trackBoardSeen(int slot) {
    // The cast holds only while RankingKind numbers its values in the order of the tabs.
    track(Behavior::CheckRanking, {{BehaviorParam::RankingKind, static_cast<tracking::RankingKind>(slot)}});
}

void explainClock() {
    TipsBox::CallTips(TipsBoxType::Ok, "", "STR_RANKING_GMT_EXPLAIN");
}

}  // namespace

Ref<Scene> RankingScene::createScene() {
    return makeScreen<RankingScene>();
}

void RankingScene::onEnter() {
    engine::MsgSystem::getInstance()->Register(this, &RankingScene::HandleMsg);
    LandProtocol::getInstance()->releaseRankData();  // a reply may have come since the last visit

    addScreenLayout(this, "UI/RankScene/Rank_public_bg_layer.csb");
    addScreenLayout(this, "UI/RankScene/Rank_topBt_layer.csb");
    content_ = addScreenLayout(this, "UI/RankScene/Rank_chouma_layer.csb");
    initTabs();
    initOwnPanel();
    initList();

    // Needs the tabs and the content to be in place, since it selects a tab and, with the boards
    // just released, hides the content to wait for a reply.
    chooseBoard(RankType::TotalChips);
    schedule("updateTime", kClockInterval, [this] { updateTime(); });
}

void RankingScene::onExit() {
    // The nodes go with the next line. HandleMsg() tests content_, so a message that comes after
    // this point is ignored.
    content_ = ownPanel_ = list_ = nullptr;
    removeAllChildren();
    unscheduleAll();
    LandProtocol::getInstance()->releaseRankData();
}

void RankingScene::initTabs() {
    auto* back = find<Button>("bt_fanhui");
    useRoundPressEffect(back, "Public/Public_BackR.png");
    back->onTap([] { screens().ChangeSceneById(SceneId::Lobby); });

    // The order of the names fixes the slot numbers, and with them the board each tab stands for.
    tabs_ = TabStrip(find("Ranking_title_bg"), {"bt_tc", "bt_er", "bt_gt", "bt_wt", "bt_in"});
    find<Button>("bt_in")->titleLabel()->setRotation(kHalfTurn);  // the last tab is the first, turned round
    tabs_.onChosen([this](int slot, bool changed) {
        // A press on the tab already chosen does something only when its board is missing, which
        // is how a refused board is asked for again.
        if (changed || !board()) chooseBoard(boardInSlot(slot));
    });
}

void RankingScene::initOwnPanel() {
    ownPanel_ = content_->find("ra_leftRank_panel");
    auto* button = ownPanel_->find<Button>("ra_bt_Ranking_wh");
    button->onTap(explainClock);

    const Size panel = ownPanel_->size();
    const auto wholeRow = ExpandTouchArea::create();
    // Makes the whole strip around the small button answer a touch: on a panel 900 high it is 100
    // high and as wide as the panel.
    wholeRow->setSize({panel.width, panel.height * kExplanationRowShare});
    wholeRow->setPosition({panel.width / 2, button->position().y});
    wholeRow->addObj(button, false);
    wholeRow->setCallBack([](Node*) { explainClock(); });
    ownPanel_->addChild(wholeRow);
}

void RankingScene::initList() {
    list_ = content_->find<ListView>("ra_ListView");
    list_->setItemModel(list_->find<Widget>("ra_Panel"));
    list_->onScroll([this](ScrollView*, ScrollEvent event) { publicScrollView(event); });
}

RankData* RankingScene::board() const {
    return LandProtocol::getInstance()->getRankingData(type_);
}

void RankingScene::chooseBoard(RankType type) {
    // Must be set first, as board() looks up the board of this type.
    type_ = type;
    tabs_.select(slotOf(type));
    if (board()) {
        showBoard();
        // A board counts as seen when it is drawn: here if it was at hand, otherwise in
        // HandleMsg() once it arrives.
        trackBoardSeen(slotOf(type));
    } else {
        LandProtocol::getInstance()->sendGetRankData(type);
        addLoadingRound();
    }
}

void RankingScene::HandleMsg(const localMessage& message) {
    if (!isRunningScreen(SceneId::Rankings) || !content_) return;
    const LocalMsgType id = message.m_nMsgType;
    // The five success messages must have consecutive values. The distance from the first is the
    // slot, so NET_SUC_RANK_3 gives 2.
    const bool isBoard = id >= NET_SUC_RANK_1 && id <= NET_SUC_RANK_5;
    // The error message names no board, so it is taken as the answer only while the current board
    // is missing.
    const bool isRefusal = id == NET_ERR_GAME && !board();
    if (!isBoard && !isRefusal) return;
    removeLoadingRound();
    // A board that did not come is not an empty one: nothing shows, and its tab asks again.
    if (isRefusal) return;
    showBoard();
    trackBoardSeen(id - NET_SUC_RANK_1);
}

void RankingScene::showBoard() {
    const bool hasRows = board() && !board()->ranks.empty();
    content_->setVisible(hasRows);
    noRankTip(!hasRows);
    if (!hasRows) return;
    updateLeftPanel(ownPanel_, *board(), type_);
    // Rows of the board shown before must go first, because updateListview() only adds to what the
    // list holds.
    list_->removeAllItems();
    updateListview();
    list_->jumpToStart();
}

void RankingScene::updateListview() {
    if (!board()) return;
    const auto& players = board()->ranks;
    growList(list_, std::ssize(players), kRowsPerStep,
             [&](Widget* row, int place) { fillRankRow(row, players[place], place, type_); });
}

void RankingScene::publicScrollView(ScrollEvent event) {
    // Pulling past the end asks for the next step of rows.
    if (event == ScrollEvent::BounceBottom) updateListview();
    // A fifth of the list's height is one row: a list 500 high comes to rest on multiples of 100.
    if (event == ScrollEvent::InertiaEnded)
        snapToRows(list_, list_->size().height / kRowsInView, kFastSnapSpeed);
}

void RankingScene::updateTime() {
    if (!board()) return;
    // The step given to the record is the interval of the timer, so the two have to stay the same
    // constant.
    board()->setLastTime(kClockInterval);
    setCaption(ownPanel_, "ra_bmp_time", board()->getTime());
}

void RankingScene::noRankTip(bool show) {
    showEmptyNote(find<Text>("no rank"), show, textOf("STR_RANKING_RANKING_NOPLAYER"));
}

void RankingScene::addLoadingRound() {
    showBusy(this);
    content_->setVisible(false);
    noRankTip(false);
    // With the tabs locked, type_ cannot change through them before the answer, so the board that
    // arrives is the one showBoard() draws.
    tabs_.setEnabled(false);
}

// Leaves the content hidden; whether it is shown again is up to showBoard().
void RankingScene::removeLoadingRound() {
    hideBusy(this);
    tabs_.setEnabled(true);
}
