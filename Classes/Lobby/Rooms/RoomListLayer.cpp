/*
 * Runs a room list from entry to exit as a cycle of request, reply and building. A request masks
 * the screen and asks for page mCntPag; updateList takes the reply, queues its new rooms and
 * enlarges the content; a per-frame task then turns the queue into panels and finally lifts the
 * mask. Bouncing at the bottom asks for the next page, while a tab or a changed filter clears the
 * list and starts at page one. The busy state keeps requests from overlapping.
 */
#include "Classes/Lobby/Rooms/RoomListLayer.h"

#include <algorithm>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Preferences.h"

using namespace platform;

namespace {

// Also their z.
constexpr int kLayoutTag = 0;
constexpr int kFilterTag = 1;

// A page of 8 new rooms takes four frames to build; the fifth finds the queue empty, shows the
// list and starts the pause before unmasking.
constexpr int kPanelsPerFrame = 2;
constexpr float kBounceDivisor = 6;

// Seconds.
constexpr float kFadeTime = 0.3f;
constexpr float kSpinnerDelay = 0.2f;
constexpr float kSpinnerFadeTime = 0.2f;
constexpr float kPauseAfterBuilding = 0.1f;

// They fade in with the first reply.
constexpr const char* kHeaderParts[] = {"SelectRoom",   "Chip_Icon", "Chip_Info", "zuanshi_Icon",
                                        "zuanshi_Info", "Exp_Icon",  "Exp_Info"};
constexpr const char* kEmptyNote = "NoRooms";

}  // namespace

void RoomListLayer::onEnter() {
    StudioLayer::onEnter();
    setTouchListener({.began = [](const Touch&) { return TouchClaim::Swallow; }});
    ClientProtocol::getInstance()->RegisterRunMsgReceiverObj(this);

    const auto layout = loadScreenLayout(variant_.layoutFile);
    const auto filterLayout = loadScreenLayout(variant_.filterLayoutFile);
    // Without both layouts nothing is built: list_ stays null, isBuilt() is false and no request
    // is sent.
    if (!layout || !filterLayout) return;
    addChild(layout, kLayoutTag, kLayoutTag);
    addChild(filterLayout, kFilterTag, kFilterTag);
    layout_ = layout;
    mArrange = false;
    initUI();
    filter_.emplace(*filterLayout, variant_.offersSeatCounts, [this] { SendMSG_GetLevelRoominfo(); });

    // Needs initUI to have run, because clearing uses list_ and the request takes its level from
    // tabs_.
    SendMSG_GetLevelRoominfo();
    scheduleEveryFrame("build panels", [this](float) { updadeCreatPancel(); });
}

void RoomListLayer::onExit() {
    StudioLayer::onExit();
    unscheduleAll();
    removeTouchListener();
    ClientProtocol::getInstance()->ClearRunMsgReceiverObj();
    mRoomQueue.clear();
    // The widgets go before tabs_ and filter_ are reset, as their touch handlers refer to those
    // objects.
    removeAllChildren();
    mPanelTemplate = nullptr;
    layout_ = list_ = nullptr;
    tabs_.reset();
    filter_.reset();
}

void RoomListLayer::initUI() {
    auto* back = layout_->find<Button>("B_Back");
    useRoundPressEffect(back, "Public/Public_BackR.png");
    back->onTap([] { screens().ChangeSceneById(SceneId::Lobby); });
    auto* filterButton = layout_->find<Button>("B_Scr");
    useRoundPressEffect(filterButton, "Png/RoomScene/RoomScene_saixuan02.png");
    filterButton->onTap([this] { filter_->ShowScreening(); });

    setCaption(layout_, "Titledb/Title", textOf("STR_LOBBY_TITLE"));
    for (const char* name : kHeaderParts) layout_->find(name)->setOpacity(0);
    // The visibility of this panel also records whether the header was revealed: startList calls
    // revealHeader only while it is hidden.
    layout_->find("Room_Panel")->setVisible(false);
    tabs_.emplace(*layout_->find("SelectRoom"), variant_.firstLevel,
                  LevelTabs::Listener{.mayChoose = [this] { return !isBusy(this); },
                                      .chosen = [this] { SendMSG_GetLevelRoominfo(); }});

    list_ = layout_->find<ScrollView>("ScrollView");
    // The template starts as a child of the list, and clearList removes it with the rest. The Ref
    // keeps it alive for cloning.
    mPanelTemplate = list_->childByName<Widget>(variant_.templateName);
    // Stays hidden until the first page is completely built.
    list_->setVisible(false);
    list_->setBounceDivisor(kBounceDivisor);
    list_->onScroll([this](ScrollView*, ScrollEvent event) { onScroll(event); });
}

void RoomListLayer::onScroll(ScrollEvent event) {
    // An emptied list can still bounce; that must not ask for another page.
    if (list_->children().empty()) return;
    if (event == ScrollEvent::BounceBottom) SendMSG_AddRoomList();
    if (event == ScrollEvent::InertiaEnded && !list_->contentFits()) onGlideEnded();
}

// ---- Requests

void RoomListLayer::SendMSG_GetLevelRoominfo() {
    // Tested before clearing, so that a list whose reply is still due is left alone. The call is
    // dropped, not repeated later.
    if (isBusy(this)) return;
    clearList();
    SendMSG_AddRoomList();
}

void RoomListLayer::SendMSG_AddRoomList() {
    if (isBusy(this)) return;
    MaskNodes();
    // Lets updateList accept exactly one reply to this request; it resets the flag as it does so.
    awaitsPage_ = true;
    // Where seat counts are not offered, both of their conditions are sent as false, whatever is
    // stored, and condition_10 is sent as true.
    const bool bySeats = variant_.offersSeatCounts;
    ClientProtocol::getInstance()->HandleMsg(
        variant_.command,
        RoomListSendInfo{.func = variant_.func,
                         .page = static_cast<std::int8_t>(mCntPag),
                         .rows = static_cast<std::int8_t>(kRoomsPerPage),
                         .level = static_cast<std::int8_t>(getmIndexLevel()),
                         .condition_5 = bySeats && config().getRoomScreening(kFiveSeatRooms),
                         .condition_9 = bySeats && config().getRoomScreening(kNineSeatRooms),
                         .condition_e = config().getRoomScreening(kEmptyRooms),
                         .condition_f = config().getRoomScreening(kFullRooms),
                         .condition_10 = !bySeats});
}

void RoomListLayer::clearList() {
    mCntPag = kFirstPage;
    mCntPancel = 0;
    mCreateSwitch = false;
    mRoomQueue.clear();
    mRoomIdList.clear();
    list_->removeAllChildren();
    // The content shrinks back to the size of the view, from which growContent measures the next
    // growth.
    list_->setInnerSize(list_->size());
    list_->jumpToStart();
    layout_->find(kEmptyNote)->setVisible(false);
    onListCleared();
}

void RoomListLayer::MaskNodes() {
    layout_->childByName<Widget>("Panel")->setTouchEnabled(true);
    showBusy(this, {.fadeDelay = kSpinnerDelay, .fadeTime = kSpinnerFadeTime});
}

void RoomListLayer::unMaskNodes() {
    layout_->childByName<Widget>("Panel")->setTouchEnabled(false);
    hideBusy(this);
}

void RoomListLayer::unmaskAfter(float seconds) {
    list_->runAction(act::after(seconds, [this] { unMaskNodes(); }));
}

// ---- Replies

void RoomListLayer::startList(const RoomListHead& head, std::int64_t stake) {
    setCaption(layout_, "Exp_Info", format("X %d", head.exp));
    if (!layout_->find("Room_Panel")->isVisible()) revealHeader(head);

    const int factor = variant_.stakesFactor;
    // Caps the stake so that the multiplication below cannot overflow: with a factor of 200 the
    // most allowed is the 64-bit maximum divided by 200. A negative stake becomes 0. The factor
    // must be positive.
    stake = std::clamp<std::int64_t>(stake, 0, std::numeric_limits<std::int64_t>::max() / factor);
    stakesText_ = formatText(variant_.stakesKey, localTools::ToChipString(stake),
                             localTools::ToChipString(stake * factor));
}

void RoomListLayer::revealHeader(const RoomListHead& head) {
    layout_->find("Room_Panel")->setVisible(true);
    for (const char* name : kHeaderParts) layout_->find(name)->runAction(act::fadeIn(kFadeTime));
    UserInfo* user = UserInfo::getInstance();
    user->setChipCnt(head.chip);
    setCaption(layout_, "Chip_Info", localTools::itoStr(head.chip));
    setCaption(layout_, "zuanshi_Info", localTools::itoStr(user->getDiamond()));

    if (head.roomConfig.empty()) return;
    tabs_->showBuyIns(head.roomConfig);
    // Selecting the level the server chose makes later pages ask for that same level. If it has no
    // tab and the variant does not adopt it, the selection stays as it was.
    if (variant_.adoptsAnyLevel || tabs_->has(head.level)) setmIndexLevel(head.level);
}

bool RoomListLayer::queueRoom(QueuedRoom room) {
    // A room may turn up again on a later page. The false returned for it also keeps it out of
    // updateList's count of queued rooms, so it uses up none of the page's places.
    if (!mRoomIdList.insert(room.id).second) {
        log("mRoomId == d_room->roomID mRoomId = %d", room.id);
        return false;
    }
    mRoomQueue.push_back(std::move(room));
    return true;
}

void RoomListLayer::leaveOut(std::size_t rooms) {
    if (rooms > 0)
        log("left out %zu rooms of a page that listed more than %zu new ones", rooms, kRoomsPerPage);
}

void RoomListLayer::finishPage(const RoomListHead& head, bool hadRooms) {
    preferences::setInt("RoomScene_SelectLevel", head.level);
    // Looks at the whole list, not at this page: an empty second page does not bring up the note.
    layout_->find(kEmptyNote)->setVisible(mRoomIdList.empty());
    // An empty page leaves mCntPag alone, so the next bounce asks for the same page again. There
    // is nothing to build, so the mask goes at once.
    if (!hadRooms) return unMaskNodes();
    ++mCntPag;
    // This also holds for a page of nothing but known rooms: the next frame finds an empty queue
    // and unmasks.
    mArrange = mCreateSwitch = true;
    growContent();
}

// ---- Panels

// How far the panel's top lies below that of the content. It does not matter which earlier panel is the tall
// one.
float RoomListLayer::depthOfPanel(int index) const {
    if (index == 0) return 0;
    // For a first panel of 157, others of 75 and a gap of 7, panel 1 lies at 164 and panel 2 at
    // 246.
    return variant_.firstPanelHeight + kPanelGap + (index - 1) * (variant_.panelHeight + kPanelGap);
}

// The content grows at the bottom, which is where positions are measured from.
void RoomListLayer::growContent() {
    const float oldHeight = list_->innerSize().height;
    // The depth of the panel after the last, less one gap, is the bottom of the last. Three rooms
    // with the heights above give 328 - 7 = 321. Queued rooms count too, so the size is final
    // before their panels are built.
    list_->setInnerSize({list_->size().width, depthOfPanel(std::ssize(mRoomIdList)) - kPanelGap});
    // Read back from the list, so the panels move by the growth that really took place.
    const float growth = list_->innerSize().height - oldHeight;
    for (Node* panel : list_->children()) panel->setPositionY(panel->position().y + growth);
}

void RoomListLayer::updadeCreatPancel() {
    if (!mCreateSwitch) return;
    // Tested before building, so the list appears one frame after its last panel was made.
    if (mRoomQueue.empty()) {
        mCreateSwitch = false;
        list_->setVisible(true);
        unmaskAfter(kPauseAfterBuilding);
    }
    for (int built = 0; built < kPanelsPerFrame && !mRoomQueue.empty(); ++built) creatPancel();
}

void RoomListLayer::creatPancel() {
    const QueuedRoom room = std::move(mRoomQueue.front());
    mRoomQueue.pop_front();

    // Runs on across pages, so a new page continues below the earlier panels.
    const int index = mCntPancel++;
    const Ref<Widget> panel = mPanelTemplate->clone();
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(false);
    panel->setAnchor(kAnchorTop);
    panel->setPosition({list_->innerSize().width / 2, list_->innerSize().height - depthOfPanel(index)});
    list_->addChild(panel, index, index);

    panel->find("RoomId")->setTag(room.id);
    setCaption(panel, "RoomId", format("%s %d", textOf("STR_LOBBY_ID").c_str(), room.id));
    // Made from the first page's reply and used for every panel until the list starts over.
    setCaption(panel, "Blind", stakesText_);
    room.fill(*panel);
    panel->layOutChildren();
}
