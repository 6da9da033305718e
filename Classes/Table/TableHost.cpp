/*
 * Runs a visit to a table from entering to leaving. enterTable loads the layout, creates the
 * TableVisit and fills it from the protocol's records; releaseGame takes it all down again. In
 * between, bus messages and outside calls are passed on to the parts of the visit. Outside a visit
 * visit_ is null, and those calls then do nothing or return false.
 */
#include "Classes/Table/TableHost.h"

#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/Tools/LogWriteFile.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Table/AutoSitDown.h"
#include "Classes/Table/TableDrops.h"
#include "Classes/Table/TableMessages.h"
#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableRestore.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/TaskLayer.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Picture.h"

using namespace platform;
using namespace table;

namespace {

constexpr std::array kSheetsLoadedOnEntry{"Image/ItemIcon.plist", "Image/ExpAnimation.plist",
                                          "Image/AchieveIcon.plist"};
constexpr std::array kSheetsUnloadedOnExit{
    "Image/GameScene0.plist", "Image/ExpAnimation.plist", "Image/ExpAnimation_hd_bq1.plist",
    "Image/ExpAnimation_hd_bq2.plist", "Image/ExpAnimation_hd_bq3.plist"};

constexpr float kSitDownDelay = 0.2f;  // seconds after entering

}  // namespace

TableHost::TableHost(Node& screen, const TableVariant& variant, const TableShop& shop)
    : screen_(screen), variant_(variant), shop_(shop) {}

// Defined here because the unique_ptr can destroy a TableVisit only where its type is complete,
// and the header just declares it.
TableHost::~TableHost() = default;

void TableHost::registerWithBus() {
    engine::MsgSystem::getInstance()->Register(&screen_,
                                               [this](const localMessage& message) { HandleMsg(message); });
}

void TableHost::enterTable() {
    LogWriteFile::install();
    log("Entering the table of room %d", room().roomID);
    for (const char* sheet : kSheetsLoadedOnEntry) sheets::load(sheet);
    const auto layout = loadScreenLayout(variant_.layoutFile);
    // Without a layout no visit begins, and visit_ stays null.
    if (!layout) return;

    protocol().RegisterRunMsgReceiverObj(&screen_);
    visit_ = std::make_unique<TableVisit>(screen_, *layout, variant_, shop_);
    updateFiestarGameInfoFromSever(*visit_);
    // Must follow the creation of the visit, as it does nothing without one.
    updateTaskInfo();
    protocol().getShieldUids().clear();  // muting a player lasts for one visit

    // The callback uses visit_ unchecked. That holds because it runs as an action of the screen,
    // and releaseGame stops those before it drops the visit.
    screen_.runAction(act::after(kSitDownDelay, [this] {
        visit_->view.showButtons();
        sitDownAutomatically(*visit_, mjoinTable_SitSeat);
    }));
}

void TableHost::releaseGame() {
    log("Leaving the table");
    // Actions and timers go first, since their callbacks reach into the visit and its nodes. The
    // visit itself is dropped only after they and the nodes are gone.
    screen_.stopAllActions();
    screen_.unscheduleAll();
    screen_.removeTouchListener();
    screen_.removeAllChildren();
    visit_.reset();
    // Forgets the chosen seat, so the next visit does not try to take it.
    mjoinTable_SitSeat = kNoSeat;

    protocol().ClearRunMsgReceiverObj();
    room().roomID = 0;
    LogWriteFile::Destory();
    for (const char* sheet : kSheetsUnloadedOnExit) sheets::unload(sheet);
}

bool TableHost::HandleMsg(const localMessage& message) {
    // The tests run from left to right, so the message is dispatched only with a visit to receive
    // it and the table's scene running.
    return visit_ && isRunningScreen(SceneId::HoldemTable) && dispatchTableMessage(*visit_, message);
}

bool TableHost::getmloaclbuttonShow() const {
    return visit_ && visit_->bar.getmloaclbuttonShow();
}

void TableHost::setmloaclbuttonShow(bool shown) {
    if (visit_) visit_->bar.setmloaclbuttonShow(shown);
}

bool TableHost::getmloaclbuttonEvent() const {
    return visit_ && visit_->bar.getmloaclbuttonEvent();
}

void TableHost::setmloaclbuttonEvent(bool active) {
    if (visit_) visit_->bar.setmloaclbuttonEvent(active);
}

void TableHost::updateTaskInfo() {
    if (visit_) showTaskBadge(&visit_->view.buttonLayer());
}

void TableHost::calllvupLayer(std::int64_t reward) {
    if (visit_) showLevelUp(visit_->view, reward);
}

void TableHost::UserTableMsgSpeechBySeverId(int seat, int milliseconds) {
    if (visit_) visit_->social.UserTableMsgSpeechBySeverId(seat, milliseconds);
}
