/*
 * Turns packages from the sockets into calls of route handlers and sends back what these return.
 * onFrame reads a package and passes it to handle, which parks it while it is withheld, or looks
 * up its route, lets run produce the result and answers if the package is a REQ. A Refusal thrown
 * on the way becomes a "game_error" push instead. The state all this shares is players_, which
 * gives the player on each open link; logins and logouts go through setPlayer.
 */
#include "PracticeServer/Service.h"

#include <algorithm>

#include "Classes/Engine/Json/Json.h"
#include "PracticeServer/Net/Wire.h"
#include "PracticeServer/World/WebServices.h"

namespace practice {
namespace {

// linkOf returns this for a player without a connection, and pushOn and respondOn drop what is
// addressed to it, so callers need not check first.
constexpr int kNoLink = 0;

std::string replyName(const Route& route, const Received& request) {
    if (route.replyName) return route.replyName;
    return route.reply == Route::Reply::AsFunc ? route.func : request.name;
}

}  // namespace

bool isRequest(const Received& package, const std::string& request) {
    return request == package.name || request == package.func() ||
           request == package.name + "/" + package.func();
}

Service::Service(const std::string& host, std::uint32_t seed, PracticeServer::Clock clock)
    : sockets_(host, *this), world_(host, seed, std::move(clock), *this), rooms_(world_) {}

void Service::poll() {
    sockets_.poll();
    world_.poll();
    rooms_.poll();
    sockets_.poll();
}

void Service::handleReleased() {
    // The list is emptied before the loop because handle appends to waiting_ again when a package
    // is still withheld, which would invalidate a loop over the member itself.
    for (const auto& [link, package] : std::exchange(waiting_, {})) {
        if (players_.contains(link)) handle(link, package);
    }
}

void Service::pushOn(int link, const std::string& name, const Json::Value& body, const std::string& ext) {
    if (link != kNoLink) send(link, {"PUSH", name, 0, players_.at(link), body, ext});
}

void Service::respondOn(int link, const std::string& name, const Json::Value& result, int id) {
    if (link == kNoLink) return;
    send(link, {"RESP", name, id, players_.at(link), object({{"result", result}})});
}

void Service::send(int link, Received package) {
    if (!probe_.outgoingFilter || probe_.outgoingFilter(package)) sockets_.send(link, writePackage(package));
}

void Service::push(int player, const std::string& name, const Json::Value& body, const std::string& ext) {
    pushOn(linkOf(player), name, body, ext);
}

void Service::respond(int player, const std::string& name, const Json::Value& result) {
    respondOn(linkOf(player), name, result);
}

void Service::onOpen(int link) {
    // The entry must exist before the first frame, since handling and sending read it with at().
    players_[link] = 0;
}

void Service::onClose(int link) {
    // Logging out comes first: it needs the link's entry to mark the account offline and tell the
    // table.
    setPlayer(link, 0);
    players_.erase(link);
}

void Service::onFrame(int link, const std::string& bytes) {
    const std::optional<Received> package = readPackage(bytes);
    if (!package || (package->type != "REQ" && package->type != "NOTIFY")) {
        ++probe_.rejectedPackages;
        return pushOn(link, "game_error", object({{"code", "STR_UNKNOWN_ERROR"}}));
    }
    // Recorded before handling, so withheld and refused packages appear too, and a released one is
    // not recorded twice.
    if (probe_.keepsRecords) probe_.received.push_back(*package);
    handle(link, *package);
}

WebReply Service::onWebRequest(const WebRequest& request) {
    if (probe_.keepsRecords) probe_.webRequests.push_back(request);
    // The map is sorted, so the shorter of two matching prefixes wins: "/maps" answers before
    // "/maps/api".
    for (const auto& [prefix, reply] : probe_.webAnswers) {
        if (request.target.starts_with(prefix)) return reply;
    }
    return answerWebRequest(world_, request);
}

void Service::handle(int link, const Received& package) {
    if (std::ranges::any_of(probe_.withheld,
                            [&](const std::string& name) { return isRequest(package, name); })) {
        waiting_.emplace_back(link, package);
        return;
    }
    try {
        const Route* route = findRoute(package);
        refuseUnless(route != nullptr, "STR_REQUEST_REFUSED");
        Json::Value result = run(link, *route, package);
        // A NOTIFY gets no answer when it succeeds, but a refusal is still pushed.
        if (package.type != "REQ") return;
        for (const char* key : {"func", "type"}) {
            const bool repeats = json::has(package.body, key) && result.isObject() && !result.isMember(key);
            if (repeats) result[key] = package.body[key];
        }
        respondOn(link, replyName(*route, package), result, package.id);
    } catch (const Refusal& refusal) {
        probe_.illegalActions += refusal.code.starts_with("STR_BET_");
        pushOn(link, "game_error", object({{"code", refusal.code}}));
    }
}

// The user is who logged in on this link, whatever the package's "uid" says.
Json::Value Service::run(int link, const Route& route, const Received& package) {
    const auto prepared = std::ranges::find_if(
        probe_.answers, [&](const Probe::Answer& answer) { return isRequest(package, answer.request); });
    if (prepared != probe_.answers.end()) {
        // Copied and erased before the refusal is thrown, so each prepared answer serves one
        // request whether it succeeds or refuses. It also bypasses the login check.
        const Probe::Answer answer = *prepared;
        probe_.answers.erase(prepared);
        refuseUnless(answer.refusal.empty(), answer.refusal.c_str());
        return answer.result;
    }
    Call call{world_, rooms_, package, players_.at(link)};
    refuseUnless(call.player != 0 || !route.needsLogin, "STR_LOGIN_REQUIRED");
    Json::Value result = route.handle(call);
    // A handler logs in or out by changing call.player. If it throws, this line is not reached and
    // the link keeps its player.
    setPlayer(link, call.player);
    return result;
}

// A player has one link: a new login sends the older one away.
void Service::setPlayer(int link, int player) {
    const int before = players_.at(link);
    if (player == before) return;
    if (Account* left = world_.find(before)) {
        left->isOnline = false;
        if (Table* table = rooms_.tableOf(before)) table->onDisconnect(before);
    }
    // Runs before this link gets the player, so linkOf can only find another link. The recursive
    // call marks the account offline, which is why isOnline is set to true afterwards.
    if (const int older = linkOf(player); older != kNoLink) {
        pushOn(older, "game_error", object({{"code", "STR_LOGIN_OTHERDEVICES"}}));
        setPlayer(older, 0);
    }
    players_[link] = player;
    if (player == 0) return;
    world_.at(player).isOnline = true;
    probe_.lastPlayer = player;
}

int Service::linkOf(int player) const {
    const auto found =
        std::ranges::find_if(players_, [player](const auto& entry) { return entry.second == player; });
    // Links without a login all hold 0, so 0 must not count as a match.
    return player == 0 || found == players_.end() ? kNoLink : found->first;
}

}  // namespace practice
