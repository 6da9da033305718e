/*
 * Sends friend requests and table invitations to the friend service and turns the answers into
 * messages for the screens. The requests share one service name and differ by their "func" field.
 * Deleting a friend also changes the lists that LandProtocol holds, and this happens before the
 * screen hears of it. NET_SUC_FRIEND_ADD carries a bool away from the table and a pair of players
 * at the table, so its listeners depend on the running screen.
 */
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/Records/InviteRecords.h"
#include "Classes/Client/Records/NetDataSet.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Requests.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/Tracking/TrackSystem.h"

using namespace json;
using namespace wire;
using results::post;

namespace {

constexpr char kFriendService[] = "player_frd";
// Used for the query and again to recognise its reply in on_frd_inv_list; the two must stay the
// same.
constexpr char kInviteListFunc[] = "find_frd_invate";

// Each function sends just the field it needs: a friend, a room, or a page with its row count. Any
// other value of func falls to the list query.
Json::Value inviteQuery(const frd_invateSendInfo& info) {
    switch (info.func) {
        case InviteFunc::Invite: return object({{"func", "frd_invate"}, {"frdID", info.frdID}});
        case InviteFunc::Confirm: return object({{"func", "confirm_invate"}, {"roomid", info.roomID}});
        default: return object({{"func", kInviteListFunc}, {"page", info.page}, {"rows", info.rows}});
    }
}

frd_invateRecInfo toInvitee(const Json::Value& entry) {
    return {.id = readInt(entry, "idBgt"),
            .name = readShownText(entry, "PlayerName", kLongestName),
            .headImg = readText(entry, "headImg"),
            .online = readBool(entry, "Online"),
            .chips = readChips(entry, "ChipAmount"),
            .address = readShownText(entry, "address", kLongestAddress),
            .time = readInt(entry, "time"),
            .maxtime = readInt(entry, "maxtime")};
}

// Changes LandProtocol's own lists in place. A player who stands in none of the three leaves them
// as they were.
void dropFromFriendLists(int playerId) {
    for (const auto kind : {FriendListKind::NewPhotos, FriendListKind::Online, FriendListKind::Active}) {
        std::erase_if(LandProtocol::getInstance()->getFriendList(kind),
                      [=](const PlayerInfo& player) { return player.getPlayerID() == playerId; });
    }
}

}  // namespace

void ClientProtocol::req_frd_inv_list(const frd_invateSendInfo& invitation) {
    // The id of the latest request replaces the one before, whichever of the three functions was
    // asked for.
    inviteRequestId_ = request(kFriendService, inviteQuery(invitation));
}

void ClientProtocol::req_deleteFriend(const NetDataSet& player) {
    request(kFriendService, object({{"func", "del_friend"}, {"frdID", player.playerID}}));
}

void ClientProtocol::req_addFriend(const NetDataSet& player) {
    request(kFriendService, object({{"func", "add_friend"}, {"frdID", player.playerID}}));
}

void ClientProtocol::on_frd_inv_list(Body result) {
    // Replies to other functions, such as a sent invitation, end here and post nothing.
    if (readText(result, "func") != kInviteListFunc) return;
    post(receiver(), NET_SUC_INVITE_LIST, readList(result, "frd", toInvitee));
}

void ClientProtocol::on_deleteFriend(Body result) {
    const bool succeeded = readBool(result, "success");
    const int playerId = readInt(result, "delID");
    // The lists are trimmed before the post, so a screen that redraws from them on the message no
    // longer finds the player. A failed deletion leaves them alone but is still posted, with
    // false.
    if (succeeded) dropFromFriendLists(playerId);
    post(receiver(), NET_SUC_FRIEND_DELETE, succeeded);
    if (succeeded) track(Behavior::DeleteFriend, {{BehaviorParam::PlayerId, playerId}});
}

// At the table the same message means that two players have become friends.
void ClientProtocol::on_addFriend(Body result) {
    if (!isRunningScreen(SceneId::HoldemTable))
        post(receiver(), NET_SUC_FRIEND_ADD, readBool(result, "success"));
}

void ClientProtocol::on_addFriend_Msg(Body push) {
    const NetDataSet pair{.requestId = readInt(push, "requestId"),
                          .requestSeat = readSeat(push, "requestSeat"),
                          .friendId = readInt(push, "friendId"),
                          .friendSeat = readSeat(push, "friendSeat")};
    // Both seats must be known for the table to join the two players. With requestSeat 3 and
    // friendSeat kNoSeat, the push is dropped.
    if (!isRunningScreen(SceneId::HoldemTable) || pair.requestSeat == kNoSeat || pair.friendSeat == kNoSeat)
        return;
    post(results::runningLayer(), NET_SUC_FRIEND_ADD, pair);
}
