// The mailbox: friend requests, chip gifts and messages of the house.

#include <algorithm>

#include "PracticeServer/Requests/Routes.h"

namespace practice {
namespace {

using enum Mail::State;

// The "type" of a list request for messages of the house. Any other number gets the rest of the
// mail.
constexpr int kSystemTab = 2;

bool isSystem(const Mail& mail) {
    return mail.kind == Mail::Kind::System;
}

// Several items are joined by semicolons with none at the end: two of item 5 and one of item 7
// become "5:2;7:1".
Json::Value mailEntry(World& world, const Mail& mail) {
    std::string items;
    for (const auto& [item, amount] : mail.items) {
        items += (items.empty() ? "" : ";") + std::to_string(item) + ":" + std::to_string(amount);
    }
    // A lookup that may find nobody, since not all mail has a player as its sender. The picture is
    // then empty.
    const Account* sender = world.find(mail.sender);
    return object({{"id", mail.id},
                   {"msgType", static_cast<int>(mail.kind)},
                   {"state", static_cast<int>(mail.state)},
                   {"title", mail.title},
                   {"contxt", mail.text},
                   {"time", dateTimeText(mail.time)},
                   {"chip", mail.chips},
                   {"isAward", !mail.items.empty()},
                   {"items", items},
                   {"playerID", mail.sender},
                   {"headImg", sender ? world.headUrl(*sender) : ""}});
}

// Every reply tells how much is unread.
Json::Value withCounts(Call& call, Json::Value result) {
    // Counts at the moment of the call, so handlers change the mail first and wrap their result
    // last.
    const auto unread = [&](bool system) {
        return std::ranges::count_if(call.user().mail, [&](const Mail& mail) {
            return mail.state == Unread && isSystem(mail) == system;
        });
    };
    return with(
        result,
        {{"frdMsgCount", unread(false)}, {"sysMsgCount", unread(true)}, {"msgID", call.number("msgID")}});
}

Json::Value list(Call& call) {
    Json::Value entries(Json::arrayValue);
    for (Mail& mail : call.user().mail) {
        if (isSystem(mail) != (call.number("type") == kSystemTab)) continue;
        // It has no button: to be shown is all that can happen to it.
        if (mail.kind == Mail::Kind::RequestAccepted) mail.state = Read;
        // Built after the marking, so the entry already says read and the counts below leave it
        // out.
        entries.append(mailEntry(call.world, mail));
    }
    return withCounts(call, object({{"list", entries}}));
}

// The result refers into the user's own mail and must not be used once that message is erased.
Mail& namedMail(Call& call) {
    const auto mail = std::ranges::find(call.user().mail, call.number("msgID"), &Mail::id);
    refuseUnless(mail != call.user().mail.end(), "STR_REQUEST_REFUSED");
    return *mail;
}

Json::Value remove(Call& call) {
    // The id is copied before the erasing starts. A reference to the message would come to show
    // another one as the rest move up.
    std::erase_if(call.user().mail, [id = namedMail(call).id](const Mail& mail) { return mail.id == id; });
    return withCounts(call, success());
}

// A gift that was taken is "read" to the client; only a message of the house has a third state.
Json::Value take(Call& call) {
    Mail& mail = namedMail(call);
    const Mail::State done = isSystem(mail) ? Taken : Read;
    // A gift can be taken once, and mail without chips or items keeps its state. A friend request
    // therefore stays unread when somebody tries to take it.
    if (mail.state == done || (mail.chips == 0 && mail.items.empty()))
        return withCounts(call, success(false));
    mail.state = done;
    grant(call.world, call.user(), catalogue::kChips, mail.chips);
    for (const auto& [item, amount] : mail.items) grant(call.world, call.user(), item, amount);
    return withCounts(call, success());
}

Json::Value accept(Call& call) {
    Account& user = call.user();
    Mail& mail = namedMail(call);
    if (mail.kind != Mail::Kind::FriendRequest || mail.state != Unread)
        return withCounts(call, success(false));
    Account& asker = call.world.at(mail.sender);
    const bool isNew = !user.friends.contains(asker.id);
    // Both limits are checked before the request is marked, so a refused one stays unread and can
    // be accepted when there is room. Two who are friends already, perhaps because each had asked
    // the other, skip the limits; the request is just marked as read.
    refuseUnless(!isNew || std::ssize(user.friends) < friendLimit(user), "STR_ADDFRIEND_ONESELF");
    refuseUnless(!isNew || std::ssize(asker.friends) < friendLimit(asker), "STR_ADDFRIEND_OTHERS");
    mail.state = Read;
    if (isNew) acceptFriend(call.world, user, asker);
    return withCounts(call, success());
}

Json::Value read(Call& call) {
    Mail& mail = namedMail(call);
    // Only messages of the house become read by being opened. Friend requests and gifts stay
    // unread until they are accepted or taken, and a message whose gift was taken doesn't fall
    // back to read.
    if (isSystem(mail) && mail.state == Unread) mail.state = Read;
    return withCounts(call, success());
}

// The "func" of these requests is a number, which is compared here as text: 1 arrives as "1".
constexpr Route kRoutes[]{
    {"player_announcement", "1", list}, {"player_announcement", "2", remove},
    {"player_announcement", "3", take}, {"player_announcement", "4", accept},
    {"player_announcement", "5", read},
};

}  // namespace

Routes mailRoutes() {
    return kRoutes;
}

}  // namespace practice
