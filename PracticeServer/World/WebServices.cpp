/*
 * Answers the client's web requests with fixed JSON or with picture bytes. answerWebRequest drops
 * the query and tries the service paths first, then the uploads held by the world, then the
 * picture files in the resources; a path that matches none of them gets a 404.
 */
#include "PracticeServer/World/WebServices.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "Platform/Storage/Files.h"

namespace practice {
namespace {

constexpr int kOk = 200;
constexpr int kNotFound = 404;
constexpr std::string_view kPictureFolder = "/pictures/";
constexpr std::string_view kPng = ".png";
constexpr std::string_view kJpeg = ".jpg";

WebReply jsonReply(const Json::Value& body) {
    return {kOk, body.toStyledString()};
}

Json::Value notices(const World& world) {
    const std::array texts{"Welcome to the card room! Log in as a guest to play at once.",
                           "This is a practice server: the chips are play money, and the bots never sleep."};
    return object({{"serverIP", world.host()},
                   {"trackingIP", world.host()},
                   {"notice", arrayOf(texts,
                                      [](const char* text) {
                                          return object({{"msg", text}});
                                      })},
                   {"mail", kSupportAddress},
                   {"v", "Practice"}});
}

// Every position lies in the same town.
Json::Value place() {
    using Component = std::pair<const char*, const char*>;
    const std::array<Component, 4> components{{{"sublocality", "Old Town"},
                                               {"locality", "Toronto"},
                                               {"administrative_area_level_1", "Ontario"},
                                               {"country", "Canada"}}};
    Json::Value reply = object({{"status", "OK"}});
    // Indexing a missing member makes jsoncpp create it, so this line builds the array and its
    // first object. append does the same for "types" below.
    reply["results"][0]["address_components"] = arrayOf(components, [](const Component& component) {
        Json::Value entry = object({{"long_name", component.second}});
        entry["types"].append(component.first);
        return entry;
    });
    return reply;
}

// Only a plain name is looked up, so that no request reaches outside the folder.
std::optional<std::string> builtPicture(std::string_view path) {
    if (!path.starts_with(kPictureFolder) || !(path.ends_with(kPng) || path.ends_with(kJpeg)))
        return std::nullopt;
    path.remove_prefix(kPictureFolder.size());
    // The parameter is unsigned because isalnum is undefined for negative values, which a plain
    // char can have.
    const auto isPlain = [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; };
    // The name is checked up to its last dot, so "head_Fox.jpg" passes, while a slash or a second
    // dot, as in "a.b.png", is refused.
    if (!std::ranges::all_of(path.substr(0, path.rfind('.')), isPlain)) return std::nullopt;
    return platform::files::read(platform::files::resourcePath("Practice/" + std::string(path)));
}

}  // namespace

WebReply answerWebRequest(World& world, const WebRequest& request) {
    // Without a '?' find returns npos and substr keeps the whole target.
    // "/pictures/photo_3.png?size=2" becomes "/pictures/photo_3.png".
    const std::string path = request.target.substr(0, request.target.find('?'));
    if (path == "/tessiva/notice/qryNotice.do") return jsonReply(notices(world));
    if (path.ends_with("/TessivaTracking/tracking/add.do")) return jsonReply(object({{"success", true}}));
    if (path == "/maps/api/geocode/json") return jsonReply(place());
    // An upload is stored as bare bytes without its format, hence the general content type.
    if (const std::string* upload = world.storedPicture(path))
        return {kOk, *upload, "application/octet-stream"};
    if (const auto picture = builtPicture(path))
        return {kOk, *picture, path.ends_with(kPng) ? "image/png" : "image/jpeg"};
    return {kNotFound, "Not found\n", "text/plain"};
}

}  // namespace practice
