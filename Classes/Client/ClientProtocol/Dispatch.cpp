/*
 * Routes what the server sends to a handler, by the name in the header. Pushes are looked up in
 * two tables, one for handlers that need to know the game and one for the rest, and are ignored
 * unless a table runs or loads, except for errors and the carry-chip push. Replies have a table of
 * their own, in which a row can demand the id of the request still awaited. A name found nowhere
 * has no effect. For a dropped push that the client depends on, a local substitute is run instead.
 */
#include <algorithm>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/Connection/Package/package.h"

namespace {

// Works for each of the row types here because they all have a member called name; the first match
// wins, and null means that the name is unknown.
template <class Row, std::size_t kSize>
const Row* findRow(const Row (&rows)[kSize], std::string_view name) {
    const Row* row = std::ranges::find(rows, name, &Row::name);
    return row == std::end(rows) ? nullptr : row;
}

}  // namespace

void ClientProtocol::on_push_arrived(const package* push) {
    using P = ClientProtocol;
    // Both games share the handlers, so the row adds the game: "room_exit_room" and
    // "room_pokD_exit" reach the same method with a different first argument.
    struct SeatPush {
        std::string_view name;
        void (P::*handle)(Game, Body);
        Game game;
    };
    static constexpr SeatPush kSeatPushes[] = {
        {"room_join_room", &P::on_room_player_join, Game::Holdem},
        {"room_site_down", &P::on_room_player_sit_down, Game::Holdem},
        {"room_stand_up", &P::on_room_player_stand_up, Game::Holdem},
        {"room_exit_room", &P::on_room_player_exit, Game::Holdem},
        {"room_pokD_join", &P::on_room_player_join, Game::PokDeng},
        {"room_pokD_sit_down", &P::on_room_player_sit_down, Game::PokDeng},
        {"room_pokD_stand_up", &P::on_room_player_stand_up, Game::PokDeng},
        {"room_pokD_exit", &P::on_room_player_exit, Game::PokDeng},
    };
    struct TablePush {
        std::string_view name;
        void (P::*handle)(Body);
    };
    static constexpr TablePush kTablePushes[] = {
        {"room_game_start", &P::on_room_game_start},
        {"room_pokD_game_start", &P::on_poker_room_game_start},
        {"room_bet_chip", &P::on_room_player_bet},
        {"room_fold_poker", &P::on_room_player_fold},
        {"room_chip_pools", &P::on_room_update_chip_pool},
        {"room_next_run", &P::on_room_next_run},
        {"room_game_over", &P::on_room_game_over},
        {"room_giveChip", &P::on_room_present_chip},
        {"room_interaction", &P::on_room_interactive_exp},
        {"room_friend_msg", &P::on_addFriend_Msg},
        {"room_ip", &P::on_GetRoomIpFormId},
    };

    const std::string name = push->get_header_name();
    const Json::Value& body = push->get_json_data();
    // This and the carry-chip push are handled before the test for a running table, so they take
    // effect away from it too.
    if (name == "game_error") return on_game_error(body);
    if (name == "room_carrychip") {
        on_PalyerCarryChip(body);
        return track(Behavior::Stand, {{BehaviorParam::StandReason, tracking::StandReason::Lost}});
    }

    // Whatever is missed away from the table, the next join's snapshot makes up for.
    if (!results::tableOrLoadingRuns()) return;
    // Kept out of the tables because its handler also takes the extra bytes, which hold a voice.
    if (name == "room_chat") return on_room_sns_chat(body, push->get_ext_data());
    if (const SeatPush* row = findRow(kSeatPushes, name)) return (this->*row->handle)(row->game, body);
    if (const TablePush* row = findRow(kTablePushes, name)) return (this->*row->handle)(body);
}

// The join and the user's stand-up wait for a push: the join's snapshot, lost, ends the join as a refusal
// does; a stand-up lost stands the user up while his own is awaited.
void ClientProtocol::on_push_dropped(const package* push) {
    const std::string name = push->get_header_name();
    // Tested before the join, and whether or not a join is awaited; the name tells which game's
    // seats are concerned.
    if (results::tableOrLoadingRuns() && (name == "room_stand_up" || name == "room_pokD_stand_up"))
        return standUpInPlaceOfLostPush(name == "room_stand_up" ? Game::Holdem : Game::PokDeng);
    // Without a join under way there is nothing to end, so a lost join push, like any other lost
    // push, is let go.
    if (!awaitsJoin_ || (name != "room_join_room" && name != "room_pokD_join")) return;
    Json::Value refusal;
    // The refusal is built here with the connection's own code, so a lost join takes the same path
    // through on_game_error as one from the server.
    refusal["code"] = OnlineConnection::kDroppedCode;
    on_game_error(refusal);
}

// "ping_pong", "player_set", "drop_out" and "add_friend_msg" need no handling.
void ClientProtocol::on_reqt_responsed(const package* reply) {
    using P = ClientProtocol;
    struct Reply {
        std::string_view name;
        void (P::*handle)(Body);
        // Points to the field with the id of the awaited request; null accepts a reply with any
        // id. If cardRequestId_ holds "12", a "player_interaction" reply with id "11" is dropped,
        // so an outdated answer cannot replace the awaited one.
        std::string P::*awaitedId = nullptr;
    };
    static constexpr Reply kReplies[] = {
        {"player_task", &P::on_task},
        {"player_interaction", &P::on_palyerinfo, &P::cardRequestId_},
        {"item_use", &P::on_useEye},
        {"img_details", &P::on_img_details},
        {"img_del", &P::on_deleteimg},
        {"img_commnet", &P::on_imgComment},
        {"find_frd_invate", &P::on_frd_inv_list, &P::inviteRequestId_},
        {"del_friend", &P::on_deleteFriend},
        {"add_friend", &P::on_addFriend},
        {"goods_list", &P::on_goodList},
        {"item_buy", &P::on_goodBuy},
        {"game_sys", &P::on_activeDetails},
        {"notice_list", &P::on_sysAnouncement},
        {"player_recive_award", &P::on_recevieLoginAward},
        {"message", &P::on_message},
        {"room_list", &P::on_roomlist_getinfo},
        {"pokD_room_list", &P::on_roomlist_getinfo},
        {"room_player", &P::on_roomlist_getinfo},
        {"room_ip", &P::on_GetRoomIpFormId},
        {"custom_sys_commitQ", &P::on_GetBugCommitResponce},
        {"custom_sys_infolist", &P::on_customer_report_List},
        {"custom_sys_deleteQ", &P::on_GetBugDelResponce},
    };

    const std::string name = reply->get_header_name();
    // A clearing check uses the heartbeat's message and is known by its id alone. The test for
    // empty keeps ordinary heartbeat replies out while no check is pending; they find no row below
    // and end there.
    if (name == "ping_pong" && !clearingCheckId_.empty() && reply->get_header_id() == clearingCheckId_)
        return onClearingChecked();
    const Json::Value& body = reply->get_json_data();
    const Json::Value& result = json::member(body, "result");
    // The code may stand at the top of the body or inside its result, and the handler is given the
    // part that has it.
    if (name == "game_error") return on_game_error(json::has(body, "code") ? body : result);

    const Reply* row = findRow(kReplies, name);
    // Handlers of replies get only the result, whereas those of pushes get the whole body; this
    // matters for on_GetRoomIpFormId, which serves both.
    if (!row || (row->awaitedId && this->*row->awaitedId != reply->get_header_id())) return;
    (this->*row->handle)(result);
}
