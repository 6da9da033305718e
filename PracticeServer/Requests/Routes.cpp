/*
 * Finds the handler for a package and gives handlers checked access to its contents. findRoute
 * goes through the route tables of every request group; the handler it finds then reads the body
 * through Call, and the helpers at the end build parts shared by many replies.
 */
#include "PracticeServer/Requests/Routes.h"

#include <algorithm>

#include "Classes/Engine/Json/Json.h"

namespace practice {

Table& Call::table() const {
    Table* own = rooms.tableOf(player);
    refuseUnless(own != nullptr, "STR_ROOM_UNKNOWN");
    return *own;
}

bool Call::has(const char* key) const {
    return json::has(request.body, key);
}

std::int64_t Call::number(const char* key) const {
    return json::readInt64(request.body, key);
}

std::string Call::text(const char* key) const {
    return json::readText(request.body, key);
}

// With 25 entries and 10 rows, page 3 gives {20, 5} and page 9 gives {25, 0}. Pages below 1 count
// as 1. Limiting both factors to the total keeps a huge number from the client out of the product.
std::pair<std::size_t, std::size_t> Call::pageOf(std::size_t total) const {
    const auto limited = [total](std::int64_t value) -> std::size_t {
        return std::clamp<std::int64_t>(value, 0, total);
    };
    const std::size_t rows = limited(number("rows"));
    const std::size_t first = std::min(total, limited(std::max<std::int64_t>(number("page"), 1) - 1) * rows);
    return {first, std::min(rows, total - first)};
}

// The first match wins, so a route with a null func hides later ones of the same name.
const Route* findRoute(const Received& request) {
    const std::string func = request.func();
    for (const Routes routes :
         {accountRoutes(), lobbyRoutes(), roomRoutes(), tableTalkRoutes(), profileRoutes(), photoRoutes(),
          friendRoutes(), mailRoutes(), boardRoutes(), shopRoutes(), rewardRoutes(), supportRoutes()}) {
        for (const Route& route : routes) {
            if (request.name == route.name && (!route.func || func == route.func)) return &route;
        }
    }
    return nullptr;
}

Json::Value playerEntry(const World& world, const Account& player) {
    return object({{"idBgt", player.id}, {"PlayerName", player.name}, {"headImg", world.headUrl(player)}});
}

Json::Value withPurse(Json::Value body, const Account& user) {
    return with(std::move(body), {{"chip", user.chips}, {"diamond", user.diamonds}});
}

}  // namespace practice
