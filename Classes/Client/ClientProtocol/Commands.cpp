/*
 * Maps a command code and the data that comes with it onto the method that sends the matching
 * request. The type of the data picks the overload, and an overload knows just its own codes, so a
 * code passed with the wrong kind of data is logged and nothing is sent. Holdem and PokDeng have
 * separate codes for joining, sitting, standing up and leaving, but share the methods behind them,
 * told apart by the Game argument. Two of the ready commands also change the room's state before
 * they send.
 */
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/Goods.h"
#include "Classes/Client/Records/PlayerDetailed.h"
#include "Platform/Base/Log.h"

namespace {

void refuse(LocalMsgType command) {
    platform::log("ClientProtocol: %d is no command for this kind of data", static_cast<int>(command));
}

}  // namespace

void ClientProtocol::HandleMsg(LocalMsgType command) {
    switch (command) {
        case NET_REQ_R_STAND_UP: return notify_room_stand_up(Game::Holdem);
        case NET_REQ_R_POKER_STAND_UP: return notify_room_stand_up(Game::PokDeng);
        case NET_REQ_R_EXIT: return notify_room_exit(Game::Holdem);
        case NET_REQ_R_POKER_EXIT: return notify_room_exit(Game::PokDeng);
        case NET_REQ_R_FOLD: return notify_room_fold();
        case NET_REQ_R_READY_DEAL:
            // Set at once, without waiting for an answer: ActionCall sends nothing unless the
            // state is Betting, so a preset call depends on this step.
            room_.roomState = RoomStateWord::Betting;
            return notify_room_game_ready(Ready::Deal);
        case NET_REQ_R_READY_POOL: return notify_room_game_ready(Ready::Pots);
        case NET_REQ_R_READY_WAIT:
            // From here on ActionCall returns without a bet, until the state is Betting again.
            room_.roomState = RoomStateWord::Waiting;
            return notify_room_game_ready(Ready::NextHand);
        case NET_REQ_TASK_LIST: return req_task();
        case NET_REQ_GOODS_LIST: return req_goodsList();
        case NET_REQ_NOTICE_LIST: return req_sysAnouncement();
        case NET_REQ_LOGIN_AWARD: return req_recevieLoginAward();
        case NET_REQ_PLAYER_SET: return req_PalyerSetting();
        default: return refuse(command);
    }
}

void ClientProtocol::HandleMsg(LocalMsgType command, std::int64_t idOrAmount) {
    // One 64-bit parameter serves ids and amounts. Ids are narrowed here, but a bet has to use
    // idOrAmount itself: 3000000000 would turn into -1294967296 in a 32-bit int.
    const int id = static_cast<int>(idOrAmount);
    switch (command) {
        case NET_REQ_R_BET: return notify_room_bet(idOrAmount);
        case NET_REQ_R_JOIN: return notify_room_join(Game::Holdem, id);
        case NET_REQ_R_POKER_JOIN: return notify_room_join(Game::PokDeng, id);
        case NET_REQ_TASK_AWARD: return req_task(id);
        // The four card commands send the same request for the same player and differ only in the
        // page they ask for.
        case NET_REQ_PLAYER_INFO: return req_palyerinfo(id, CardPage::Profile);
        case NET_REQ_PLAYER_PHOTOS: return req_palyerinfo(id, CardPage::Photos);
        case NET_REQ_PLAYER_STATISTICS: return req_palyerinfo(id, CardPage::Statistics);
        case NET_REQ_PLAYER_ACHIEVEMENTS: return req_palyerinfo(id, CardPage::Achievements);
        case NET_REQ_PLAYER_EYE: return req_useEye(id);
        case NET_REQ_ACTIVITY: return req_activeDetails(id);
        case NET_REQ_ROOM_IP: return req_GetRoomIpFormId(id);
        default: return refuse(command);
    }
}

void ClientProtocol::HandleMsg(LocalMsgType command, const SitDownSendInfo& seat) {
    switch (command) {
        case NET_REQ_R_SIT_DOWN: return notify_room_sit_down(Game::Holdem, seat);
        case NET_REQ_R_POKER_SIT_DOWN: return notify_room_sit_down(Game::PokDeng, seat);
        default: return refuse(command);
    }
}

void ClientProtocol::HandleMsg(LocalMsgType command, const RoomChatSendInfo& chat) {
    switch (command) {
        case NET_REQ_R_CHAT_FACE:
        case NET_REQ_R_CHAT_QUICK_TEXT:
        case NET_REQ_R_CHAT_TEXT:
        // The command is not handed on. What goes into the message depends on chat.type, so the
        // caller has to set the type to suit the data, whichever of the four codes it uses.
        case NET_REQ_R_CHAT_VOICE: return notify_room_chat(chat);
        default: return refuse(command);
    }
}

void ClientProtocol::HandleMsg(LocalMsgType command, const NetDataSet& data) {
    switch (command) {
        // Not to be mixed up with NET_REQ_GIVE_CHIP below: this one is a table message and carries
        // the room id, the other goes through the player card's request.
        case NET_REQ_R_GIVE_CHIP: return notify_room_present_chip(data);
        case NET_REQ_R_EXPRESSION: return notify_room_send_interactive_exp(data);
        case NET_REQ_GIVE_CHIP: return req_palyerinfoGiveChip(data);
        case NET_REQ_FRIEND_ADD: return req_addFriend(data);
        case NET_REQ_FRIEND_DELETE: return req_deleteFriend(data);
        case NET_REQ_PHOTO_COMMENT: return req_imgComment(data);
        default: return refuse(command);
    }
}

void ClientProtocol::HandleMsg(LocalMsgType command, const ImgDetailsSendInfo& photo) {
    switch (command) {
        case NET_REQ_PHOTO_DETAILS:
        case NET_REQ_PHOTO_LIKE:
        case NET_REQ_PHOTO_REPORT:
        // req_img_details does not get the command, so the photo record is all that it is given to
        // tell details, like and report apart.
        case NET_REQ_PHOTO_HEAD_REPORT: return req_img_details(photo);
        case NET_REQ_PHOTO_DELETE: return req_deleteimg(photo);
        default: return refuse(command);
    }
}

void ClientProtocol::HandleMsg(LocalMsgType command, const frd_invateSendInfo& invitation) {
    if (command != NET_REQ_INVITE) return refuse(command);
    req_frd_inv_list(invitation);
}

void ClientProtocol::HandleMsg(LocalMsgType command, const RoomListSendInfo& query) {
    // Refused only if it is neither of the two codes; both lists go through the same request
    // method, which gets the query without the command.
    if (command != NET_REQ_ROOM_LIST && command != NET_REQ_R_POKER_ROOM_LIST) return refuse(command);
    req_roomlist_getinfo(query);
}

void ClientProtocol::HandleMsg(LocalMsgType command, const Goods& goods) {
    if (command != NET_REQ_GOODS_BUY) return refuse(command);
    req_goodsBuy(goods.id);
}
