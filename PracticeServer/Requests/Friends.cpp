// Friend lists, the search, friend requests and invitations to a table.

#include <algorithm>
#include <cstring>

#include "PracticeServer/Requests/Routes.h"

namespace practice {
namespace {

constexpr int kMostSearchResults = 500;
constexpr std::int64_t kInvitationPause = kMinute;

using Players = std::vector<const Account*>;

// "new", "Online" and "alive" double as the marks that friendsByMark sorts by, so renaming one
// here means renaming it in the routes. "alive" covers those who are online and those who logged
// in today.
Json::Value friendEntry(const World& world, const Account& player) {
    return with(playerEntry(world, player),
                {{"Online", player.isOnline},
                 {"new", int{player.hasNewPhoto()}},
                 {"alive", int{player.isOnline || player.lastDay == world.now() / kDay}},
                 {"ChipAmount", player.chips},
                 {"address", player.address}});
}

// Those whose entry has that mark come first.
Players friendsByMark(Call& call, const char* mark) {
    // The partition is stable, so both groups keep the order of the user's friend set and pages
    // don't shift at random. A mark that no entry has would read as false for everyone and leave
    // the order alone.
    Players friends;
    for (const int id : call.user().friends) friends.push_back(&call.world.at(id));
    std::ranges::stable_partition(
        friends, [&](const Account* player) { return friendEntry(call.world, *player)[mark].asBool(); });
    return friends;
}

Json::Value entries(Call& call, const Players& players) {
    return arrayOf(call.page(players),
                   [&](const Account* player) { return friendEntry(call.world, *player); });
}

// The count covers all friends, while the list holds just the page that was asked for.
Json::Value listFriends(Call& call, const char* mark) {
    return object({{"frdCount", call.user().friends.size()},
                   {"maxFrd", friendLimit(call.user())},
                   {"frd", entries(call, friendsByMark(call, mark))}});
}

Json::Value search(Call& call) {
    const std::string word = call.text("name");
    Players found;
    for (const Account* player : call.world.players()) {
        std::string name = player->name;
        // Works on a copy of the name, so the account keeps its spaces. "Ann Lee" is found by
        // "annlee", as the comparison ignores case.
        std::erase(name, ' ');  // a search word cannot hold one
        // Part of a name is enough, but an id has to match in full: "12" finds player 12 and not
        // 123. An empty word matches everybody.
        const bool matches = strcasestr(name.c_str(), word.c_str()) || word == std::to_string(player->id);
        if (matches && player->id != call.player) found.push_back(player);
    }
    return with(success(),
                {{"total", found.size()}, {"max", kMostSearchResults}, {"frd", entries(call, found)}});
}

// Tells the whole table, and only when both are at the same one. Either seat may be kNoSeat, for
// somebody who is there without sitting.
void showRequestAtTable(Call& call, const Account& asked) {
    Table* table = call.rooms.tableOf(call.player);
    if (!table || !table->holds(asked.id)) return;
    table->pushToAll("room_friend_msg", object({{"requestId", call.player},
                                                {"requestSeat", table->seatOf(call.player)},
                                                {"friendId", asked.id},
                                                {"friendSeat", table->seatOf(asked.id)}}));
}

// All refusals come before the first change, so a refused request leaves no mail and shows nothing
// at the table.
Json::Value addFriend(Call& call) {
    const Account& user = call.user();
    Account& asked = call.other("frdID");
    refuseUnless(asked.id != user.id, "STR_REQUEST_REFUSED");
    refuseUnless(!user.friends.contains(asked.id), "STR_FRIEND_HAVEADDED");
    refuseUnless(std::ssize(user.friends) < friendLimit(user), "STR_FRIEND_LIMIT");

    // A request that still lies unread is not sent twice, yet the user gets success and the table
    // sees it again. Once the earlier one has been read, a new one can be delivered.
    const bool wasAsked = std::ranges::any_of(asked.mail, [&](const Mail& mail) {
        return mail.kind == Mail::Kind::FriendRequest && mail.sender == user.id &&
               mail.state == Mail::State::Unread;
    });
    // A computer player gets no mail here; the world is told to let it answer later.
    if (asked.isComputer) {
        call.world.answerLater(asked.id, user.id);
    } else if (!wasAsked) {
        call.world.deliver(asked, {.kind = Mail::Kind::FriendRequest, .sender = user.id});
    }
    showRequestAtTable(call, asked);
    return success();
}

// The friendship goes on both sides. The answer depends on the user's own list, so it is false for
// somebody who was not in it.
Json::Value removeFriend(Call& call) {
    Account& other = call.other("frdID");
    other.friends.erase(call.player);
    return with(success(call.user().friends.erase(other.id) > 0), {{"delID", other.id}});
}

// A friend who was never invited counts as invited at time 0, long past the pause, which gives 0.
// After 20 seconds of the minute the result is 40. The division rounds down, so a last fraction of
// a second already counts as over.
std::int64_t secondsUntilNextInvitation(Call& call, int friendId) {
    const std::int64_t last = call.user().invitedAt[friendId];
    return std::max<std::int64_t>(0, last + kInvitationPause - call.world.now()) / kSecond;
}

Json::Value listInvitable(Call& call) {
    Json::Value list = entries(call, friendsByMark(call, "Online"));
    for (Json::Value& entry : list) {
        // The id is read back out of the finished entry, so this depends on the entry carrying
        // "idBgt".
        entry["time"] = secondsUntilNextInvitation(call, entry["idBgt"].asInt());
        entry["maxtime"] = kInvitationPause / kSecond;
    }
    return object({{"frd", list}});
}

// Somebody who is no friend, or was invited within the pause, gets a plain "false" and no refusal.
// The pause begins even when the invited player takes no invitations, and the inviter still sees
// success.
Json::Value invite(Call& call) {
    Account& user = call.user();
    const Account& invited = call.other("frdID");
    Table& table = call.table();
    if (!user.friends.contains(invited.id) || secondsUntilNextInvitation(call, invited.id) > 0)
        return success(false);
    user.invitedAt[invited.id] = call.world.now();
    // A computer player has no client to show an invitation to, so it is brought to the table
    // directly.
    if (invited.isComputer) {
        table.welcomeComputer(invited);
    } else if (invited.allowsInvitations) {
        call.world.messenger().respond(invited.id, "message",
                                       object({{"code", "STR_INVITE_RECEIVE"},
                                               {"player", user.name},
                                               {"roomid", table.id()},
                                               {"smallBlind", table.stakes().bigBlind / 2}}));
    }
    return success();
}

constexpr Route kRoutes[]{
    {"player_frd", "find_frd_img", [](Call& call) { return listFriends(call, "new"); }},
    {"player_frd", "find_frd_online", [](Call& call) { return listFriends(call, "Online"); }},
    {"player_frd", "find_frd_login", [](Call& call) { return listFriends(call, "alive"); }},
    {"player_frd", "find_friend", search},
    {"player_frd", "add_friend", addFriend, Route::Reply::AsFunc},
    {"player_frd", "del_friend", removeFriend, Route::Reply::AsFunc},
    {"player_frd", "find_frd_invate", listInvitable, Route::Reply::AsFunc},
    {"player_frd", "frd_invate", invite, Route::Reply::AsFunc},
};

}  // namespace

Routes friendRoutes() {
    return kRoutes;
}

}  // namespace practice
