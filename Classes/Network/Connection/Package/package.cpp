/*
 * Builds packages to send, reads headers as text or numbers, and logs packages. The build
 * functions start from the default constructor, which supplies id, type and uid, and then add the
 * name, the body and the ext bytes with their count. Logging measures the body first, then masks
 * and writes out a copy, so that a huge body costs little and the package itself keeps its values.
 */
#include "Classes/Network/Connection/Package/package.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/Engine/CurrentUser.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace {

constexpr std::size_t kLongestLoggedBody = 16383;

// Works at any depth: a value under one of these names is replaced whole, even an object, and the
// others are searched in turn. Array elements have no name, and plain values have no members,
// which ends the recursion.
void maskSecrets(Json::Value& value) {
    for (auto member = value.begin(); member != value.end(); ++member) {
        const std::string key = member.name();
        if (key == "password" || key == "bindPwd" || key == "userssion") {
            *member = "******";
        } else {
            maskSecrets(*member);
        }
    }
}

// Takes the length from what is left of the room, and tells whether it fitted.
bool fits(std::size_t length, std::size_t& room) {
    // Compared before subtracting, because room is unsigned and would wrap round.
    if (length > room) return false;
    room -= length;
    return true;
}

// Whether the value, counting a byte for each value besides its strings and member names, holds more than the
// room, found without copying it and stopping as soon as it does: a body whose text is longer is not logged,
// and need not be written out first.
bool outgrows(const Json::Value& value, std::size_t& room) {
    // The room is shared by the whole recursion. {"a":[1,2]} uses 5 bytes of it: one each for the
    // object, the name, the array and the two numbers.
    if (!fits(1, room)) return true;
    const char* begin = nullptr;
    const char* end = nullptr;
    if (value.isString() && value.getString(&begin, &end))
        return !fits(static_cast<std::size_t>(end - begin), room);
    for (auto member = value.begin(); member != value.end(); ++member) {
        if (value.isObject() && !fits(member.name().size(), room)) return true;
        if (outgrows(*member, room)) return true;
    }
    return false;
}

}  // namespace

unsigned package::ms_pkg_id = lrand48() % 100;

package::package()
    : header{{"id", std::to_string(static_cast<int>(ms_pkg_id++))},
             {"type", std::to_string(kEncipheredBody)},
             {"uid", std::to_string(currentUser().id)}} {}

package::package(const package* source) : package(*source) {
    // The copy keeps the id of its source, for only the default constructor draws a new one.
    header.erase("sign");
    header.erase("state");
}

package package::build(std::string type, std::string name, Json::Value body, std::string_view ext) {
    package built;
    built.p_type = std::move(type);
    built.json_data = std::move(body);
    built.ext_data = ext;
    built.set_header("name", std::move(name));
    // pkg_decode learns from this header how many bytes follow the body line.
    built.set_header("ext-data", std::to_string(ext.size()));
    return built;
}

package package::build_req(std::string name, Json::Value body, std::string_view ext) {
    return build("REQ", std::move(name), std::move(body), ext);
}

package package::build_notify(std::string name, Json::Value body, std::string_view ext) {
    return build("NOTIFY", std::move(name), std::move(body), ext);
}

std::string package::find_value_in_header(const std::string& key) const {
    const auto found = header.find(key);
    return found == header.end() ? "" : found->second;
}

std::int64_t package::header_number(const std::string& key) const {
    return number_of(find_value_in_header(key));
}

std::int64_t package::number_of(const std::string& value) {
    // Reads the leading number only: "12ab" gives 12, and a number beyond 64 bits gives the
    // nearest limit.
    return std::strtoll(value.c_str(), nullptr, 10);
}

std::string package::required_header(const std::string& key) const {
    // The result of expect is not used, so an absent header still yields an empty string.
    expect(header.contains(key), "this value always be exist!");
    return find_value_in_header(key);
}

std::string package::get_ext_data_size_str() const {
    return expect(header.contains("ext-data"), "cannot find header!") ? find_value_in_header("ext-data")
                                                                      : "0";
}

void package::debug_info(const char* tag) const {
    const std::tm now = clock::localTime(clock::seconds());
    print("[%d-%02d-%02d %02d:%02d:%02d]\n", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour,
          now.tm_min, now.tm_sec);
    log("-----package:%s_info------", tag);
    log("%s %s %s", p_game_name.c_str(), p_type.c_str(), p_version.c_str());
    log("header:{");
    for (const auto& [key, value] : header) log("\t%s=%s", key.c_str(), excerpt(value).c_str());

    // Written out, a body is longer than its text.
    if (received_text_length > kLongestLoggedBody) return;
    if (std::size_t room = kLongestLoggedBody; outgrows(json_data, room)) return;
    Json::Value shown = json_data;
    maskSecrets(shown);
    const std::string body = shown.toStyledString();
    // Indentation and escapes can push the text past the limit that the estimate kept to.
    if (body.size() <= kLongestLoggedBody) log("}\njson data:%s", body.c_str());
}
