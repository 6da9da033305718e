/*
 * Wires the chat, voice and task buttons and shows what players say. A message first reaches its
 * speaker by player id: an expression or a text goes into the chat panel's list and then straight
 * to the speaker's seat, while a voice goes to the speech player and leaves its bubble to a
 * separate call. Text and voice bubbles meet in showBubble, which works by server seat number
 * instead.
 */
#include "Classes/Table/TableSocial.h"

#include "Classes/Client/Records/ChatRecords.h"
#include "Classes/Public/Speech/SpeechPlayer.h"
#include "Classes/Table/HoldToTalk.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/Chat/Expressions.h"
#include "Classes/TableComponents/Chat/MsgPanel.h"
#include "Classes/TableComponents/Chat/SnsLayer.h"
#include "Classes/TableComponents/TaskLayer.h"
#include "Platform/Scene/Stage.h"

using namespace platform;
using namespace table;

void TableSocial::initButton() {
    const TableView& view = table_.view;
    view.roundButton("B_SnsMsg", "Png/GameScene/GameScene_wenben02.png").onTap([this] { GamePaly_Sns(); });
    view.roundButton("B_Speak").onTouch(
        [this](Widget* button, TouchPhase phase) { GamePaly_Speech(*button, phase); });
    view.roundButton("B_Task", "Png/GameScene/GameScene_renwu02.png").onTap([this] { GamePaly_Task(); });
}

void TableSocial::GamePaly_Sns() const {
    auto* panel = table_.view.popup<SnsLayer>(kChatSlot);
    if (panel && !panel->getmIsShow()) panel->ShowLayer();
}

// The list is requested only when the panel is about to open, so a tap while it is already shown
// sends nothing to the server.
void TableSocial::GamePaly_Task() const {
    auto* panel = table_.view.popup<TaskLayer>(kTaskSlot);
    if (!panel || panel->getmIsShow() || !panel->IsRuning()) return;
    protocol().HandleMsg(NET_REQ_TASK_LIST);
    panel->ShowLayer();
}

// Each touch phase gets a new HoldToTalk, so nothing kept in that object itself lasts from press
// to release.
void TableSocial::GamePaly_Speech(Widget& button, TouchPhase phase) const {
    HoldToTalk(table_.view.screen(), kWholeTable).follow(button, phase);
}

// The two halves are independent: a speaker for whom no seat is found still gets an entry in the
// list.
void TableSocial::onExpression(const RoomChatRecInfo& chat) const {
    if (auto* panel = table_.view.popup<SnsLayer>(kChatSlot)) panel->createMsgEXP_Item(chat);
    if (const UserTable* seat = table_.seats.seatOfPlayer(chat.uid))
        playExpressionAt(seat->seatNode, chat.face);
}

void TableSocial::onText(const RoomChatRecInfo& chat) const {
    if (auto* panel = table_.view.popup<SnsLayer>(kChatSlot)) panel->createMsgQW_Item(chat);
    if (const UserTable* seat = table_.seats.seatOfPlayer(chat.uid))
        UserTableTextSpeechBySeverId(seat->serverSeat, chat.msg);
}

// The voice player asks for the bubble when the voice's turn has come.
void TableSocial::onVoice(const RoomChatRecInfo& chat) const {
    SpeechPlayer::getInstance()->PlaySQVFlie(chat.uid, chat.voiceFile, SqvPlayType::Table);
    if (auto* panel = table_.view.popup<SnsLayer>(kChatSlot)) panel->createMsgQV_Item(chat);
}

// Content is the text itself or a voice's length in milliseconds, and its type picks the
// MsgPanel::create that is called.
template <class Content>
void TableSocial::showBubble(int number, const Content& content) const {
    const UserTable* seat = table_.seats.GetLoaclUserTableBySeveID(number);
    if (!seat || !seat->isOccupied() || !seat->panel()) return;
    // The place is in the seat layer's coordinates, so it is turned into a world position and then
    // into a share of the screen's width: 284 on a screen 1136 wide gives 0.25.
    const float x = table_.view.layer(TableLayer::Seats).localToWorld(seat->place.seat).x;
    const auto bubble = MsgPanel::create(content, seat->isOwnSeat(), x / visibleSize().width);
    if (bubble) seat->panel()->showBubble(*bubble);
}

void TableSocial::UserTableTextSpeechBySeverId(int seat, const std::string& text) const {
    showBubble(seat, text);
}

void TableSocial::UserTableMsgSpeechBySeverId(int seat, int milliseconds) const {
    showBubble(seat, milliseconds);
}
