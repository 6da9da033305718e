// Logging in and out, registering, and binding a guest to an e-mail address.

#include "Classes/Network/Connection/Signature.h"
#include "PracticeServer/Requests/Lobby.h"
#include "PracticeServer/World/WebServices.h"

namespace practice {
namespace {

using namespace catalogue;

// The numbers are the values of the login request's "type": 1, 2 and 3. Authenticate compares only
// with Guest and Facebook, so 2 and every other number take the path of a registered account.
enum class LoginKind { Guest = 1, Account, Facebook };

// The prefix keeps addresses apart from the "guest:", "phone:" and "facebook:" keys that share the
// one map of logins.
std::string mailKey(const std::string& address) {
    return "mail:" + address;
}

// The key is part of the digested text, so the same password gives different digests for two
// addresses. Storing and checking must both pass the key with its prefix, or no password would
// match.
std::string digest(const std::string& key, const std::string& password) {
    return MD5Digest(key + "+" + password);
}

// For the logins that the device vouches for; the first makes the account.
Account& accountByKey(World& world, const std::string& key) {
    // The lookup itself inserts a key that is missing. An entry whose player is still 0 has no
    // account yet, so 0 can't serve as a player id.
    World::Login& login = world.logins()[key];
    if (login.player == 0) login.player = world.admitNewcomer().id;
    return world.at(login.player);
}

// Name and picture are taken over only while the account's login counter is 0. logIn raises that
// counter later, while it builds the reply, so a name that the player chooses afterwards survives
// the next login.
Account& facebookAccount(Call& call) {
    Account& account = accountByKey(call.world, "facebook:" + call.text("account"));
    account.isBound = true;
    if (account.logins == 0 && !call.text("fb_nick").empty()) account.name = call.text("fb_nick");
    if (account.logins == 0 && call.text("fb_url").starts_with("http")) account.head = call.text("fb_url");
    return account;
}

// A phone number without a password is enough to get an account, which is made at the first login.
// With a password the same text is looked up as an address: "555 1234" leads to "phone:555 1234"
// without one and to "mail:555 1234" with one.
Account& registeredAccount(Call& call) {
    const std::string name = call.text("account");
    // An empty name needs its own test, since the search finds no foreign character in it either
    // and it would pass as a number.
    const bool isPhoneNumber = !name.empty() && name.find_first_not_of("+0123456789 -") == name.npos;
    if (isPhoneNumber && call.text("password").empty()) {
        Account& account = accountByKey(call.world, "phone:" + name);
        account.isBound = true;
        return account;
    }
    // A find, not an index, so that a failed login leaves no entry behind. An unknown address and
    // a wrong password get the same refusal.
    const auto login = call.world.logins().find(mailKey(name));
    refuseUnless(login != call.world.logins().end() &&
                     login->second.passwordDigest == digest(login->first, call.text("password")),
                 "STR_LOGIN_INFO_ERROR");
    return call.world.at(login->second.player);
}

Account& authenticate(Call& call) {
    const auto is = [&](LoginKind kind) { return call.number("type") == static_cast<int>(kind); };
    if (is(LoginKind::Guest))
        return accountByKey(call.world, "guest:" + call.text("udid") + call.text("anonymousid"));
    return is(LoginKind::Facebook) ? facebookAccount(call) : registeredAccount(call);
}

// A day that is missed starts the week of awards again.
void beginDay(Account& user, std::int64_t today) {
    // A lastDay of 0 marks an account that has not logged in before, and it keeps the values it
    // was made with. A second login on the same day changes nothing, so neither the award nor the
    // day's counters come back.
    if (user.lastDay != 0 && user.lastDay != today) {
        // The remainder is taken before the 1 is added, which keeps the day from 1 to the number
        // of awards. With seven awards, day 3 is followed by 3 % 7 + 1 = 4 and day 7 by 7 % 7 + 1
        // = 1.
        user.loginDay = today == user.lastDay + 1 ? user.loginDay % kLoginAwards.size() + 1 : 1;
        user.loginAwardWaits = true;
        user.almsTakenToday = 0;
        user.giftedToday.clear();
    }
    user.lastDay = today;
}

// The days are numbered from 1 by the counter that the lambda shares, so the awards must be
// visited in their order.
Json::Value loginAwards() {
    int day = 0;
    return arrayOf(kLoginAwards, [&day](const LoginAward& award) {
        return object({{"logingday", ++day}, {"itemId", award.item}, {"awardItemImgId", award.picture}});
    });
}

// Authentication comes first because it may refuse, and then nothing here has changed. The day has
// to begin before the reply is built, since the reply reports the award that waits, the login day
// and the free chips left for today.
Json::Value logIn(Call& call) {
    World& world = call.world;
    Account& user = authenticate(call);
    call.player = user.id;
    user.isOnline = true;
    beginDay(user, world.now() / kDay);

    // Only a seat at a Holdem table is reported as the room to return to; somebody who merely
    // watches, or who is at another game, gets room 0.
    const Table* table = call.rooms.tableOf(user.id);
    const bool isSeated = table && table->game() == Game::Holdem && table->seatOf(user.id) != kNoSeat;
    Json::Value ticker;
    ticker[0]["msg"] = "Welcome, " + user.name + "! Good luck at the tables.";
    return with(withPurse(lobbyState(world, call.rooms, user), user),
                {{"uid", user.id},
                 {"userssion", MD5Digest(std::to_string(user.id) + "+" + std::to_string(world.now()))},
                 {"firstLogin", user.logins++ == 0},
                 {"onlineCount", onlineCount(world)},
                 {"level", user.level},
                 {"exp", user.experience},
                 {"needExp", experienceToFinish(user.level)},
                 {"sex", user.sex},
                 {"address", user.address},
                 {"roomid", isSeated ? table->id() : 0},
                 {"activity", activityList(world)},
                 {"imgMsg", friendsWithNewPhotos(world, user)},
                 {"msg", ticker},
                 {"sysNotice", world.url(kAnnouncementsPicture)},
                 {"isCanRecive", user.loginAwardWaits},
                 {"loginDay", user.loginDay},
                 {"logAward", loginAwards()},
                 {"followFlag", int{user.allowsFollowing}},
                 {"invateFlag", int{user.allowsInvitations}},
                 {"photoFlag", static_cast<int>(user.photoAudience)},
                 {"mail", kSupportAddress}});
}

// Has to run before anything is created or stored, so that a refused registration leaves no
// account behind.
void checkNewLogin(World& world, const std::string& address, const std::string& password) {
    refuseUnless(!address.empty() && !password.empty(), "STR_REQUEST_REFUSED");
    refuseUnless(!world.logins().contains(mailKey(address)), "STR_LOGIN_EMALL_REGISTERED");
}

// An entry with the same key would be overwritten, so callers run checkNewLogin first.
void addLogin(World& world, Account& account, const std::string& address, const std::string& password) {
    world.logins()[mailKey(address)] = {account.id, digest(mailKey(address), password)};
    account.isBound = true;
}

// This doesn't log the player in: call.player stays as it was, and the client follows with a login
// of its own.
Json::Value registerPlayer(Call& call) {
    checkNewLogin(call.world, call.text("account"), call.text("password"));
    Account& account = call.world.admitNewcomer();
    account.name = "Player" + std::to_string(account.id);
    addLogin(call.world, account, call.text("account"), call.text("password"));
    return with(success(), {{"playerID", account.id}});
}

// The address becomes a further key to the same account, and the guest key goes on leading there
// too. An account that is already bound gets a plain "false" and keeps its login.
Json::Value bindAccount(Call& call) {
    if (call.user().isBound) return success(false);
    checkNewLogin(call.world, call.text("bindAccount"), call.text("bindPwd"));
    addLogin(call.world, call.user(), call.text("bindAccount"), call.text("bindPwd"));
    return success();
}

// No mail leaves this machine; the answer only says whether there would be one.
Json::Value retrievePassword(Call& call) {
    refuseUnless(call.world.logins().contains(mailKey(call.text("account"))), "STR_LOGIN_RETRIEVE_FAIL");
    return success();
}

// The table is left first, while call.player still names the user whom the table has to let go.
Json::Value logOut(Call& call) {
    if (Table* table = call.rooms.tableOf(call.player)) table->leave(call.user());
    call.player = 0;
    return success();
}

Json::Value heartbeat(Call&) {
    return success();
}

// There is only this one server, so a move to another always holds.
Json::Value confirmSwitch(Call& call) {
    call.world.messenger().push(call.player, "reconnection_confirm", success());
    return {};
}

// The routes with needsLogin off can arrive before there is a player, so their handlers must not
// count on call.player or call.user().
constexpr Route kRoutes[]{
    {.name = "account_login", .handle = logIn, .needsLogin = false},
    {.name = "player_register", .handle = registerPlayer, .needsLogin = false},
    {.name = "player_retrievepwd", .handle = retrievePassword, .needsLogin = false},
    {.name = "ping_pong", .handle = heartbeat, .needsLogin = false},
    {"player_data", "bind_account", bindAccount},
    {"game_exit", nullptr, logOut},
    {"reconnection_confirm", nullptr, confirmSwitch},
};

}  // namespace

Routes accountRoutes() {
    return kRoutes;
}

}  // namespace practice
