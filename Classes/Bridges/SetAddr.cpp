/*
 * Turns the device's position into a place name and sends it to the game server.
 * getAddrGoogleApi() compares the position with the saved one and, if it is far enough away,
 * queries the geocoding service; the static callback parses the reply and passes a readable
 * address to the game. A failure at any step ends the attempt, leaving only a log line or nothing.
 */
#include "Classes/Bridges/SetAddr.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Classes/Bridges/BridgedGame.h"
#include "Classes/Bridges/XLocationManager.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/Settings.h"
#include "Classes/Engine/Tools/Singleton.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace {

constexpr double kEarthRadius = 6378137;  // metres
constexpr int kNearKilometres = 20;
constexpr int kChinese = 1;

constexpr std::pair<std::string_view, std::string UserAddr::*> kFieldOfType[] = {
    {"administrative_area_level_1", &UserAddr::province},
    {"locality", &UserAddr::city},
    {"sublocality", &UserAddr::district},
    {"country", &UserAddr::country},
};

// The first type with an entry in the table decides: "political", "locality" gives the city. Null
// means that the component is not wanted.
std::string* fieldFor(const Json::Value& types, UserAddr& address) {
    for (const Json::Value& type : types) {
        for (const auto& [name, field] : kFieldOfType) {
            if (type.isString() && type.asString() == name) return &(address.*field);
        }
    }
    return nullptr;
}

// Reads the first result only. A component without a name is skipped, but one of the wrong kind
// voids the whole address. If two components name the same field, the later one wins.
std::optional<UserAddr> readAddress(const Json::Value& reply) {
    if (json::member(reply, "status") != "OK") return std::nullopt;
    const Json::Value& components = json::member(json::readArray(reply, "results")[0], "address_components");
    if (!components.isArray()) return std::nullopt;

    UserAddr address;
    for (const Json::Value& component : components) {
        if (!component.isObject()) return std::nullopt;
        const Json::Value& name = json::member(component, "long_name");
        if (name.isNull()) continue;
        if (!name.isString()) return std::nullopt;
        if (std::string* field = fieldFor(json::readArray(component, "types"), address))
            *field = name.asString();
    }
    return address;
}

}  // namespace

SetAddr* SetAddr::getInstance() {
    return Singleton<SetAddr>::get();
}

void SetAddr::destroyInstance() {
    Singleton<SetAddr>::destroy();
}

// Haversine formula on a sphere. From (0, 0) to (0, 1) the angle is about 0.0174533, which gives
// 111319 metres and so 111. Fractions are cut off, not rounded.
int SetAddr::GpsDistance(double lat1, double lng1, double lat2, double lng2) {
    const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
    const auto haversine = [](double angle) { return std::pow(std::sin(angle / 2), 2); };
    const double share = haversine(radians(lat1) - radians(lat2)) +
                         std::cos(radians(lat1)) * std::cos(radians(lat2)) * haversine(radians(lng1 - lng2));
    // A coordinate that is not a number gives distance 0, which the caller takes as near, so no
    // request goes out.
    if (std::isnan(share)) return 0;
    // Rounding can push the share of two opposite points just past 1.
    const double metres = 2 * std::asin(std::sqrt(std::clamp(share, 0.0, 1.0))) * kEarthRadius;
    return static_cast<int>(metres) / 1000;
}

void SetAddr::getAddrGoogleApi() {
    // Cut to float like the saved position, so that an unchanged place compares as equal.
    const auto latitude = static_cast<float>(XLocationManager::GetLatitude());
    const auto longitude = static_cast<float>(XLocationManager::GetLongitude());
    const BridgedGame::Position saved = bridgedGame().savedPosition();
    // The distance is in whole kilometres, so 20.9 still counts as 20 and is near; a request needs
    // at least 21.
    if (GpsDistance(latitude, longitude, saved.latitude, saved.longitude) <= kNearKilometres) {
        log("GPS distance <= %d, cancel set addr", kNearKilometres);
        return;
    }
    const char* language = bridgedGame().userLanguage() == kChinese ? "zh" : "en";
    const std::string query =
        format("/maps/api/geocode/json?latlng=%f,%f&sensor=false&language=%s", latitude, longitude, language);
    http::get(settings().geocodingOrigin + query, onHttpRequestCompleted, http::kMaxServiceBodyBytes);
}

void SetAddr::onHttpRequestCompleted(const http::Response& response) {
    if (!response.succeeded) return log("SetAddr:response failed");
    if (!response.ok()) return log("error buffer: %s", response.error.c_str());

    const auto reply = json::parse(response.body);
    if (!reply || reply->isNull()) return;
    log("json_value: %s", excerpt(reply->toStyledString()).c_str());
    const auto address = readAddress(*reply);
    if (!address) return;
    log("setAddr Maps %s", (address->country + "." + address->province + "." + address->city).c_str());
    log("set addr end");
    bridgedGame().sendAddress(*address);
}
