/*
 * Shows the pok deng rooms and enters one in the role that the player taps. The shared list code
 * works from kPokDengRooms, and the reply arrives in HandleMsg, which passes the rooms on together
 * with fillPanel. That function draws the taken seats, shuts the entries that are full and ties
 * each button to its role.
 */
#include "Classes/PokDeng/PokerRoomScene.h"

#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace {

constexpr int kPlayerSeats = 9;
constexpr float kPanelHeight = 100;

constexpr RoomListVariant kPokDengRooms{
    .layoutFile = "UI/RoomScene/RoomScene_pokerding.csb",
    .filterLayoutFile = "UI/RoomScene/RoomScene_pokerdingScreening.csb",
    .templateName = "Panel_0",
    .command = NET_REQ_R_POKER_ROOM_LIST,
    .func = RoomListFunc::PokDengRooms,
    .firstLevel = 6,
    .offersSeatCounts = false,
    .adoptsAnyLevel = false,
    .stakesKey = "STR_POKER_ROOM_BET",
    .stakesFactor = 1000,
    .panelHeight = kPanelHeight,
    .firstPanelHeight = kPanelHeight,
};

Widget::TouchHandler entersAs(PokerInRoomType kind, const char* logName, int panelTag, int roomId) {
    // All is captured by value, but logName only as a pointer, so it must be a text that outlives
    // the button, such as a literal.
    return [=](Widget*, TouchPhase phase) {
        if (phase != TouchPhase::Ended) return;
        log("%s  is click tag is %d,roomid====%d", logName, panelTag, roomId);
        // The role must be stored before the loading starts, because the table reads it from here
        // to choose the seat to ask for.
        TrackSystem::getInstancd()->setpoker_enter_room(kind);
        screens().CallLoadingToPokerGameSceneByRoomID(roomId);
    };
}

// Seat 0 is the banker's.
void markTaken(const Node& panel, int seat, const char* picture) {
    // Seats count from 0 and the buttons from 1: seat 0 is "Button_1" and seat 9 is "Button_10".
    auto* button = panel.find<Button>(format("Button_%d", seat + 1));
    button->setPicture(picture);
    button->setEnabled(false);
}

void barEntry(Button* entry) {
    entry->setEnabled(false);
    entry->setBright(false);
}

// Marks and entries are only ever switched off here, so the panel must come with everything still
// on.
void fillPanel(Widget& panel, const PokerRoomsRecInfo& room) {
    auto* asBanker = panel.find<Button>("Button_dear");
    auto* asPlayer = panel.find<Button>("Button_player");
    asBanker->onTouch(entersAs(PokerInRoomType::Banker, "Dear", panel.tag(), room.roomID));
    asPlayer->onTouch(entersAs(PokerInRoomType::Player, "Player", panel.tag(), room.roomID));
    StudioLayer::AddBtnClickedAction(panel.find<Button>("Button_visitor"),
                                     entersAs(PokerInRoomType::Visitor, "Visitor", panel.tag(), room.roomID));

    if (room.bankplayer == 1) {
        markTaken(panel, 0, "Png/RoomScene/zhuangjia.png");
        barEntry(asBanker);
    }
    // The record gives a number of players and not their seats, so seats are marked from 1 up:
    // three players take "Button_2" to "Button_4". The limit of nine keeps a larger number from
    // asking for a button beyond "Button_10".
    for (int seat = 1; seat <= std::min(room.generalplayer, kPlayerSeats); ++seat)
        markTaken(panel, seat, "Png/RoomScene/play.png");
    // A full table shuts out players only; visitors can still enter.
    if (room.generalplayer >= kPlayerSeats) barEntry(asPlayer);
}

}  // namespace

Ref<Scene> PokerRoomScene::createScene() {
    return makeScreen<PokerRoomScene>();
}

PokerRoomScene::PokerRoomScene() : RoomListLayer(kPokDengRooms) {}

void PokerRoomScene::onEnter() {
    screens().setCurSceneID(SceneId::PokDengRoomList);
    // Registered before the base class enters, so a reply to anything it asks for finds the
    // handler in place. onExit undoes the two in reverse order.
    engine::MsgSystem::getInstance()->Register(this, &PokerRoomScene::HandleMsg);
    RoomListLayer::onEnter();
}

void PokerRoomScene::onExit() {
    RoomListLayer::onExit();
    engine::MsgSystem::getInstance()->Clear(this);
}

bool PokerRoomScene::HandleMsg(const localMessage& message) {
    // Before the screen is built there is nothing to unmask or fill.
    if (!isBuilt()) return false;
    // An error lifts the mask and then leaves by the next line with false; only the list reply
    // returns true.
    if (message.m_nMsgType == NET_ERR_GAME) unMaskNodes();
    if (message.m_nMsgType != NET_SUC_R_POKER_GETROONLIST) return false;
    if (const auto* reply = message.data<PokerDRoomListRecInfo>()) {
        log("NET_SUC_R_POKER_GETROONLIST----------------------");
        // A reply for another kind of list is ignored, though it still counts as handled.
        if (reply->func == RoomListFunc::PokDengRooms)
            updateList(*reply, reply->smallBet, reply->rooms, fillPanel);
    }
    return true;
}
