#pragma once

#include <span>
#include <string>
#include <vector>

#include "PracticeServer/Rooms/CardRoom.h"
#include "PracticeServer/World/Progress.h"

namespace practice {

// One package being handled. Its body comes from outside: any key may be missing or of any type.
struct Call {
    World& world;
    CardRoom& rooms;
    const Received& request;
    int player;  // who is logged in on this connection; 0 for nobody. A login sets it.

    Account& user() const { return world.at(player); }
    Table& table() const;  // refuses a user who is in no room
    bool has(const char* key) const;
    std::int64_t number(const char* key) const;
    std::string text(const char* key) const;
    // The player whose id is under that key; refuses an unknown one.
    Account& other(const char* key = "playerID") const { return world.at(number(key)); }

    // The part of a list that "page" (from 1) and "rows" ask for.
    template <typename T>
    std::span<const T> page(const std::vector<T>& list) const {
        const auto [first, size] = pageOf(list.size());
        return std::span(list).subspan(first, size);
    }

private:
    std::pair<std::size_t, std::size_t> pageOf(std::size_t total) const;
};

// A handler returns the "result" of the reply, or throws a Refusal. What it returns for a NOTIFY is unused.
struct Route {
    enum class Reply { AsRequest, AsFunc };

    const char* name;
    const char* func;  // null: any
    Json::Value (*handle)(Call&);
    Reply reply = Reply::AsRequest;
    const char* replyName = nullptr;  // where it is neither
    bool needsLogin = true;
};
using Routes = std::span<const Route>;

Routes accountRoutes();
Routes lobbyRoutes();
Routes roomRoutes();
Routes tableTalkRoutes();
Routes profileRoutes();
Routes photoRoutes();
Routes friendRoutes();
Routes mailRoutes();
Routes boardRoutes();
Routes shopRoutes();
Routes rewardRoutes();
Routes supportRoutes();

// Null for a package that the client does not speak.
const Route* findRoute(const Received& request);

inline Json::Value success(bool succeeded = true) {
    return object({{"success", succeeded}});
}

// The keys under which most lists name a player.
Json::Value playerEntry(const World& world, const Account& player);
// The body with the user's "chip" and "diamond" added.
Json::Value withPurse(Json::Value body, const Account& user);

}  // namespace practice
