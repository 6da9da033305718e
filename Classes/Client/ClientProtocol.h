#pragma once

#include <json/forwards.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Client/Records/Room_Info.h"
#include "Classes/Client/Records/TablePalyerInfo.h"
#include "Classes/Client/Records/TableRecords.h"
#include "Classes/Engine/MsgSystem/LocalMsgType.h"
#include "Classes/Network/Connection/online_connection_observer.h"
#include "Platform/Base/Ref.h"

namespace platform {
class Node;
namespace http {
struct Response;
}
}  // namespace platform

enum class CardPage;
struct frd_invateSendInfo;
struct Goods;
struct ImgDetailsSendInfo;
struct NetDataSet;
struct RoomChatSendInfo;
struct RoomListSendInfo;
struct TipsBoxTopInfo;

// The screens' way to the game server for tables, player cards, the shop and room lists. It turns commands
// into packages, keeps the records of the table, and announces replies and pushes on the message bus.
//
// Results go to the registered receiver, and are dropped without one; those marked * go to the running
// screen's main layer. Their data lives only during the delivery. The records are in Records/.
//
//   NET_REQ_                  takes               NET_SUC_            carries
//   R_JOIN                    room id             R_JOIN              -
//   R_SIT_DOWN                SitDownSendInfo     R_SIT_DOWN          int seat
//   R_STAND_UP                -                   R_STAND_UP          int seat; its record is still filled
//   R_EXIT                    -                   R_EXIT              int seat
//   R_POKER_JOIN ... _EXIT    as these four       R_POKER_JOIN ...    as these four
//   R_BET                     chips to add        R_BET               int seat; its stack is not yet lowered
//   R_FOLD                    -                   R_FOLD              int seat
//   R_READY_DEAL, _POOL, _WAIT  -
//   R_CHAT_FACE, _QUICK_TEXT, RoomChatSendInfo    R_CHAT_FACE, _TEXT, RoomChatRecInfo
//     _TEXT, _VOICE                                 _VOICE
//   R_EXPRESSION              NetDataSet          R_EXPRESSION        InterativeExp
//   R_GIVE_CHIP               NetDataSet          R_GIVE_CHIP         InterativeExp
//   TASK_LIST                 -                   TASK_LIST           -
//   TASK_AWARD                task id             TASK_AWARD          int row
//   PLAYER_INFO, _PHOTOS,     player id           PLAYER_INFO         PlayerDetailed
//     _STATISTICS, _ACHIEVEMENTS, _EYE
//   GIVE_CHIP                 NetDataSet          PLAYER_INFO         PlayerDetailed
//   PHOTO_DETAILS, _LIKE,     ImgDetailsSendInfo  PHOTO_PAGE          Image_Details
//     _REPORT, _HEAD_REPORT
//   PHOTO_DELETE              ImgDetailsSendInfo  PHOTO_DELETE *      ImgDetailsSendInfo
//   PHOTO_COMMENT             NetDataSet          PHOTO_COMMENT       Image_Details; nothing when refused
//   INVITE                    frd_invateSendInfo  INVITE_LIST         InviteList
//   FRIEND_DELETE             NetDataSet          FRIEND_DELETE       bool success
//   FRIEND_ADD                NetDataSet          FRIEND_ADD          bool success; at the table NetDataSet *
//   GOODS_LIST                -                   GOODS_LIST          GoodsVector
//   GOODS_BUY                 Goods               GOODS_BUY           Goods
//   ACTIVITY                  activity id         ACTIVITY            ActiveDetails
//   NOTICE_LIST               -                   NOTICE_LIST         AnnouncementList
//   LOGIN_AWARD               -                   LOGIN_AWARD         ClaimedLoginAward
//   PLAYER_SET                -
//   ROOM_IP                   room id             ROOM_IP *           std::string host
//   ROOM_LIST                 RoomListSendInfo    ROOM_LIST           RoomListRecInfo
//   R_POKER_ROOM_LIST         RoomListSendInfo    R_POKER_GETROONLIST PokerDRoomListRecInfo
//
// Unasked: NET_SUC_R_CARRY_CHIP with an AutoSitDownAddChip, and without data NET_SUC_R_GAME_START, _NEXT_RUN,
// _CHIP_POOLS, _GAME_OVER, _NEXTSEAT_PALY, _SELF_BUTTON_RESET, NET_SUC_SERVER_MESSAGE, NET_SUC_SITDOWN_LIMIT
// * and NET_ERR_UNKNOWN *. A refusal ends in NET_ERR_GAME, which carries its code as a std::string only for a
// purchase that the user cannot afford and for a friend request that the mailbox could not accept.
class ClientProtocol final : public online_connection_observer {
public:
    static ClientProtocol* getInstance();

    // Makes `receiver` the one node that gets results, until it is replaced, cleared or destroyed, and takes
    // the replies back from LandProtocol. Call it before a command that expects a reply. Null changes
    // nothing.
    void RegisterRunMsgReceiverObj(platform::Node* receiver);
    void ClearRunMsgReceiverObj();
    void Activation();

    // Sends at once. A command with the wrong kind of data is logged and sends nothing.
    void HandleMsg(LocalMsgType command);
    void HandleMsg(LocalMsgType command, std::int64_t idOrAmount);
    void HandleMsg(LocalMsgType command, const SitDownSendInfo& seat);
    void HandleMsg(LocalMsgType command, const RoomChatSendInfo& chat);
    void HandleMsg(LocalMsgType command, const NetDataSet& data);
    void HandleMsg(LocalMsgType command, const ImgDetailsSendInfo& photo);
    void HandleMsg(LocalMsgType command, const frd_invateSendInfo& invitation);
    void HandleMsg(LocalMsgType command, const RoomListSendInfo& query);
    void HandleMsg(LocalMsgType command, const Goods& goods);

    void req_Heartbeat();
    void req_customer_report(const std::string& question);  // NET_SUC_BUG_COMMIT with bool success
    void req_customer_report_List();                        // NET_SUC_BUG_LIST with a BugList
    void req_customer_report_del(int questionId);           // NET_SUC_BUGDELSUCCESS with bool success

    // Takes the notice service's answer and connects to the game server.
    void onServerGotten(const platform::http::Response& response);

    // The table. An index out of range gives null, no card or -1.
    Room_Info* GetRoomInfo() { return &room_; }
    TablePalyerInfo* GetUserInfoBySeverID(int seat);  // of the current table kind
    TablePalyerInfo* GetPokDUserInfoBySeverID(int seat);
    Card_Data GetPublicCards(int index) const;
    int GetPublicCardsCurGetMarkSize() const { return room_.publicCardCount; }
    std::int64_t GetPublicPools(int index) const;
    int GetPublicPoolsCurGetMarkSize() const { return room_.chipPoolCount; }
    TaskTabelInfo* Gettasktabel(int row);
    const DropRecInfo* getDropData() const { return &drop_; }
    std::vector<int>& getShieldUids() { return mutedPlayers_; }
    void initTablePalyerInfo();

    // The pots still to be paid out, the last one first. Copy the back before popping it.
    const std::vector<ChipPool_To_User>& GetChipToUser() const { return payOuts_; }
    const ChipPool_To_User* GetChipToUserBack() const {
        return payOuts_.empty() ? nullptr : &payOuts_.back();
    }
    void GetChipToUserPopBack();
    bool GetChipToUserEmpty() const { return payOuts_.empty(); }
    int GetChipToUserSize() const { return static_cast<int>(payOuts_.size()); }
    void GetChipToUserClear() { payOuts_.clear(); }

    // Betting rules. The amounts are chips to add to the street's bet; 0 without a seat.
    std::int64_t getMinBetChip();           // the smallest raise
    std::int64_t GetAllInBetNum(int seat);  // the most that anybody could match
    bool IsOnlyAllin();
    // What stands of the street bets of those who left the seat in this street; the server gave the rest
    // back to them as they left. A newcomer's record there holds none of it.
    std::int64_t leftBet(int seat) const;
    // What a fold in this street took of the seat's bet board to the stack of the one who folded.
    std::int64_t paidAtFold(int seat) const;

    // What to do when the user's turn comes. A new hand clears all four.
    bool getm_autoFold() const { return presets_.checkOrFold; }
    void setm_autoFold(bool armed) { presets_.checkOrFold = armed; }
    bool getm_autoCall() const { return presets_.call; }
    void setm_autoCall(bool armed) { presets_.call = armed; }
    bool getm_callAny() const { return presets_.callAny; }
    void setm_callAny(bool armed) { presets_.callAny = armed; }
    bool getm_autoAllin() const { return presets_.allIn; }
    void setm_autoAllin(bool armed) { presets_.allIn = armed; }
    void clearPresets() { presets_ = {}; }
    bool IsAutoPlay() const { return presets_ != Presets{}; }
    bool AutoPlay();  // false out of turn or with nothing armed
    // From the user's bet or fold until the server answers it or the turn passes. The server takes one move
    // a turn, and a second one costs the seat.
    bool hasMovedThisTurn() const { return movedThisTurn_; }
    // The player to act left during the deal and the turn passed without a word: the table starts it once
    // the cards have landed.
    bool turnAwaitsTheDeal() const { return turnAwaitsTheDeal_; }

    // Known to the server, but offered by no screen.
    void notify_room_keep_alive() { notifyRoom("room_keep_alive"); }
    void notify_room_speech() { notifyRoom("room_speech"); }
    void notify_room_shield_player() { notifyRoom("room_shield_player"); }
    void notify_room_notify_interactive() { notifyRoom("room_notify_interactive"); }
    void notify_room_update_player_item() { notifyRoom("room_update_player_item"); }
    void notify_room_send_common_exp() { notifyRoom("room_send_common_exp"); }
    void notify_room_kick_player() { notifyRoom("room_kick_player"); }
    void notify_room_lock_room() { notifyRoom("room_lock_room"); }
    void notify_room_unlock_room() { notifyRoom("room_unlock_room"); }

    void on_reqt_responsed(const package* reply) override;
    void on_push_arrived(const package* push) override;
    void on_push_dropped(const package* push) override;
    void on_net_error(const ErrorCode& code) override;

private:
    using Body = const Json::Value&;

    enum class Game { Holdem, PokDeng };

    // What the client tells the server that it has finished showing.
    enum class Ready { Preparation = 1, NextHand = 2, Deal = 3, Pots = 4 };

    // Why the turn has moved on; the numbers appear in the log.
    enum class TurnCause { StandUp = 1, LastStandUp, Bet, Fold, LastFoldOutOfTurn };

    struct Presets {
        bool checkOrFold = false;
        bool call = false;
        bool callAny = false;
        bool allIn = false;

        bool operator==(const Presets&) const = default;
    };

    ClientProtocol();

    // ClientProtocol/Core.cpp
    void initJoinData();
    platform::Node* receiver() const;
    std::span<TablePalyerInfo> seatsOf(Game game);
    TablePalyerInfo* seatAt(int seat, Game game = Game::Holdem);  // null out of range
    void notifyRoom(const char* name);
    void notifyRoom(const char* name, Json::Value body, std::string_view extraBytes = {});

    // ClientProtocol/Seats.cpp; each serves both games
    void notify_room_join(Game game, int roomId);
    void notify_room_sit_down(Game game, const SitDownSendInfo& request);
    void notify_room_stand_up(Game game);
    void notify_room_exit(Game game);
    void on_room_player_join(Game game, Body push);
    void on_room_player_sit_down(Game game, Body push);
    void on_room_player_stand_up(Game game, Body push);
    void standUpInPlaceOfLostPush(Game game);
    void standOwnSeatUp(Game game, int cause);
    void onClearingChecked();
    void on_room_player_exit(Game game, Body push);
    void on_poker_room_game_start(Body push);
    void on_PalyerCarryChip(Body push);
    TablePalyerInfo* seatNamedByServer(int seat, Game game = Game::Holdem);  // logs a negative one
    void enterServerState(int state);
    bool goesOnWithTheRound(const Room_Info& before) const;
    void takeOwnSeat(int seat, Body reconnection);
    void passTurnFromEmptySeat(int nextSeat);
    void setSeatToAct(int seat);

    // ClientProtocol/Hand.cpp
    void notify_room_game_ready(Ready shown);
    void notify_room_bet(std::int64_t chips);
    void notify_room_fold();
    void on_room_game_start(Body push);
    void on_room_player_bet(Body push);
    void on_room_player_fold(Body push);
    void on_room_update_chip_pool(Body push);
    void on_room_next_run(Body push);
    void clearStreetBets();
    std::int64_t chipsInPots() const;
    std::int64_t streetBets() const;
    void giveBackUnmatchedBet(std::int64_t chips);
    void readOwnHandType(Body push);
    void announceTurn(TurnCause cause, int delayMs = 0);

    // ClientProtocol/Settlement.cpp
    void on_room_game_over(Body push);
    std::span<TablePalyerInfo> seatsOfThisRoom();
    void settleSeats(Body results);

    // ClientProtocol/Betting.cpp
    void ActionCall(const TablePalyerInfo& own);
    void lowerHighestBetAfterLeaving();
    void payTheFolderWhatOnlyHeCouldMatch(int folder);
    std::int64_t mostStreetBet() const;

    // ClientProtocol/Chat.cpp
    void notify_room_chat(const RoomChatSendInfo& chat);
    void notify_room_present_chip(const NetDataSet& gift);
    void notify_room_send_interactive_exp(const NetDataSet& thrown);
    void on_room_sns_chat(Body push, std::string_view voice);
    void on_room_interactive_exp(Body push);
    void on_room_present_chip(Body push);
    bool dropsMessagesOf(int playerId) const;

    // ClientProtocol/Errors.cpp
    void on_game_error(Body body);

    // From here on, the handlers of replies take the reply's "result".

    // ClientProtocol/PlayerCards.cpp
    void req_palyerinfo(int playerId, CardPage page);
    void req_palyerinfoGiveChip(const NetDataSet& gift);
    void req_useEye(int playerId);
    void on_palyerinfo(Body result);
    void on_useEye(Body result);

    // ClientProtocol/Photos.cpp
    void req_img_details(const ImgDetailsSendInfo& photo);
    void req_deleteimg(const ImgDetailsSendInfo& photo);
    void req_imgComment(const NetDataSet& comment);
    void on_img_details(Body result);
    void on_deleteimg(Body result);
    void on_imgComment(Body result);

    // ClientProtocol/Friends.cpp
    void req_frd_inv_list(const frd_invateSendInfo& invitation);
    void req_deleteFriend(const NetDataSet& player);
    void req_addFriend(const NetDataSet& player);
    void on_frd_inv_list(Body result);
    void on_deleteFriend(Body result);
    void on_addFriend(Body result);
    void on_addFriend_Msg(Body push);

    // ClientProtocol/Shop.cpp
    void req_goodsList();
    void req_goodsBuy(int goodsId);
    void req_activeDetails(int activityId);
    void req_sysAnouncement();
    void req_recevieLoginAward();
    void on_goodList(Body result);
    void on_goodBuy(Body result);
    void on_activeDetails(Body result);
    void on_sysAnouncement(Body result);
    void on_recevieLoginAward(Body result);

    // ClientProtocol/Tasks.cpp
    void req_task();
    void req_task(int awardedTaskId);
    void on_task(Body result);
    void takeTaskList(Body result);
    void takeNextTask(Body result);
    void onTaskFinished(Body result);

    // ClientProtocol/Rooms.cpp
    void req_roomlist_getinfo(const RoomListSendInfo& query);
    void req_GetRoomIpFormId(int roomId);
    void on_roomlist_getinfo(Body result);
    void on_GetRoomIpFormId(Body message);

    // ClientProtocol/Invitations.cpp
    void req_PalyerSetting();
    void on_message(Body result);
    void showInvitation(Body result);
    void offerInvitation(const TipsBoxTopInfo& invitation);
    void followInvitation();

    // ClientProtocol/Support.cpp
    void on_GetBugCommitResponce(Body result);
    void on_customer_report_List(Body result);
    void on_GetBugDelResponce(Body result);

    platform::Weak<platform::Node> receiver_;
    std::array<TablePalyerInfo, kHoldemSeatCount> holdemSeats_;
    std::array<std::int64_t, kHoldemSeatCount> leftBets_{};
    int leftBetsRoom_ = -1;  // the table where they stand
    std::array<std::int64_t, kHoldemSeatCount> paidAtFold_{};
    std::array<TablePalyerInfo, kPokDengSeatCount> pokDengSeats_;
    Room_Info room_;
    std::vector<ChipPool_To_User> payOuts_;
    DropRecInfo drop_;
    Presets presets_;
    bool movedThisTurn_ = false;
    bool turnAwaitsTheDeal_ = false;
    bool awaitsJoin_ = false;     // the join's snapshot
    bool awaitsStandUp_ = false;  // the push that stands the user up, which the request asked for
    // The settlement left the user less than the big blind: the server buys him in again or stands him up.
    bool awaitsOwnClearing_ = false;
    std::string clearingCheckId_;  // a heartbeat, whose answer comes after the push that tells which
    std::array<TaskTabelInfo, TaskTabelInfo::kRowCount> tasks_;
    std::vector<int> announcedTasks_;
    std::vector<int> mutedPlayers_;

    // Only the answer to the latest of each kind is shown.
    std::string cardRequestId_;
    std::string inviteRequestId_;

    // Set while leaving for an invitation: the screen must not react to that exit.
    bool exitsQuietly_ = false;
};
