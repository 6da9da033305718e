/*
 * Shows the hold'em rooms as a column of panels, with one panel expanded to offer its seats. A
 * page of rooms travels from HandleMsg through showPage to fillPanel, which builds the rows. A
 * touch on a collapsed panel goes through SelectPanel, which masks the screen and asks for that
 * room's players; the reply comes back through HandleMsg and swaps the two panels in
 * MovePanelShowInfo. MarkShowPancl and mTouchPancel carry the state between these steps, as panel
 * tags.
 */
#include "Classes/Lobby/Rooms/RoomScene.h"

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Lobby/Rooms/RoomRow.h"
#include "Classes/Public/Screen/Lists.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace {

constexpr RoomListVariant kHoldemRooms{
    .layoutFile = "UI/RoomScene/RoomScene_Layer.csb",
    .filterLayoutFile = "UI/RoomScene/RoomScene_Screening.csb",
    .templateName = "Panel",
    .command = NET_REQ_ROOM_LIST,
    .func = RoomListFunc::Rooms,
    .firstLevel = 1,
    .offersSeatCounts = true,
    .adoptsAnyLevel = true,
    .stakesKey = "STR_LOBBY_BLIND",
    .stakesFactor = 2,
    .panelHeight = RoomRow::kCollapsedHeight,
    .firstPanelHeight = RoomRow::kExpandedHeight,
};

void joinRoom(int roomId) {
    TrackSystem::getInstancd()->setInRoomType(InRoomType::FromLobby);
    screens().CallLoadingToGameSceneByRoomID(roomId);
}

}  // namespace

Ref<Scene> RoomScene::createScene() {
    return makeScreen<RoomScene>();
}

RoomScene::RoomScene() : RoomListLayer(kHoldemRooms) {}

bool RoomScene::init() {
    engine::MsgSystem::getInstance()->Register(this, &RoomScene::HandleMsg);
    return CFLayer::init();
}

bool RoomScene::HandleMsg(const localMessage& message) {
    if (!isRunningScreen(SceneId::RoomList) || !isBuilt()) return false;
    if (message.m_nMsgType == NET_ERR_GAME) {
        // Forgetting the touched panel lets the player pick again, and makes a seat reply that
        // still arrives fall through in updatePanelPalyerIcon.
        mTouchPancel = kNoPanel;
        unMaskNodes();
    }
    if (message.m_nMsgType != NET_SUC_ROOM_LIST) return false;
    if (const auto* reply = message.data<RoomListRecInfo>()) {
        if (reply->func == RoomListFunc::Rooms) showPage(*reply);
        if (reply->func == RoomListFunc::Players) updatePanelPalyerIcon(*reply);
    }
    return true;
}

// ---- The list

void RoomScene::onListCleared() {
    MarkShowPancl = mTouchPancel = kNoPanel;
}

void RoomScene::showPage(const RoomListRecInfo& reply) {
    // Kept only from the first page, because its seats belong to the panel that fillPanel will
    // expand.
    if (awaitsFirstPage()) mSeatInfo = reply.roomPlayer;
    updateList(reply, reply.smallBlind, reply.rooms, std::bind_front(&RoomScene::fillPanel, this));
}

void RoomScene::fillPanel(Widget& panel, const RoomsRecInfo& room) {
    log("RoomScene::creatPancel roomid = %d", room.roomID);
    panel.onTouch([this](Widget* sender, TouchPhase phase) {
        if (phase == TouchPhase::Began) playSound("Sound/sfx_button_room.ogg");
        if (phase == TouchPhase::Ended) SelectPanel(sender->tag());
    });

    const RoomRow view(panel);
    view.showRoom(room);
    view.onJoin([id = room.roomID] { joinRoom(id); });
    view.onSeatChosen([this](int seat) { SitDownBySeat(seat); });
    // The first panel built after the list was cleared finds kNoPanel, stays expanded and gets the
    // seats; the later ones collapse.
    if (MarkShowPancl != kNoPanel) return view.collapseAtOnce();
    MarkShowPancl = panel.tag();
    view.creatPanelPalyerIcon(mSeatInfo);
}

RoomRow RoomScene::row(int tag) const {
    return RoomRow(*list().childByTag(tag));
}

// An edge of the view never stays across the expanded panel; otherwise the rows line up with the lower edge.
void RoomScene::onGlideEnded() {
    const Rect expanded = list().childByTag(MarkShowPancl)->boxInParent();
    const float viewBottom = list().hiddenAtEnd();
    // The upper edge is tried first. With a panel 300 high whose bottom lies at 100, an edge at
    // 180 has 80 below it and 220 above, so the shorter part, 80, is passed on; an edge at 320
    // gives 220 and 80, and passes -80.
    for (const float edge : {viewBottom + list().size().height, viewBottom}) {
        const float below = edge - expanded.origin.y;
        const float above = expanded.size.height - below;
        if (above > 0 && below > 0) return scrollAtSpeed(&list(), above >= below ? below : -above);
    }
    snapToRows(&list(), RoomRow::kCollapsedHeight + kPanelGap);
}

// ---- The seats of one room

void RoomScene::SelectPanel(int tag) {
    log("MarkShowPancl is %d SelectPanel touchpanel tag is %d", MarkShowPancl, tag);
    if (tag == MarkShowPancl) return;
    // Set before the request goes out, since the reply is matched to its panel through this tag
    // alone.
    mTouchPancel = tag;
    MaskNodes();
    ClientProtocol::getInstance()->HandleMsg(
        NET_REQ_ROOM_LIST, RoomListSendInfo{.func = RoomListFunc::Players, .roomID = row(tag).roomId()});
}

void RoomScene::updatePanelPalyerIcon(const RoomListRecInfo& reply) {
    if (mTouchPancel == kNoPanel) return;
    row(mTouchPancel).updatePlayers(reply.roomPlayer);
    MovePanelShowInfo();
}

// Panels hang by their top edges, and one gives up the height that the other takes, so only those in between
// move.
void RoomScene::MovePanelShowInfo() {
    const int from = MarkShowPancl;
    // The old tag must be read before this line overwrites it; the exchange also ends the pending
    // touch.
    const int to = MarkShowPancl = std::exchange(mTouchPancel, kNoPanel);
    row(from).animateTo(false);
    row(to).animateTo(true);
    const float step = RoomRow::kExpandedHeight - RoomRow::kCollapsedHeight;
    // The panel with the larger tag moves too. Going from 2 to 5 slides 3, 4 and 5 up by one step,
    // into the height that 2 gives up; going from 5 to 2 slides the same three down.
    for (int tag = std::min(from, to) + 1; tag <= std::max(from, to); ++tag)
        row(tag).slideBy(from < to ? step : -step);
    unmaskAfter(RoomRow::kUnfoldTime);
}

void RoomScene::SitDownBySeat(int seat) const {
    log("iconPanel seat is %d", seat);
    screens().CallLoadingToGameSceneByRoomIDAndSeat(row(MarkShowPancl).roomId(), static_cast<short>(seat));
    TrackSystem::getInstancd()->setInRoomType(InRoomType::FromLobby);
}
