/*
 * Turns one frame into a package and a package into one frame. A frame is a protocol line, header
 * lines of the form key:value, an empty line, one line with the body, and then the raw bytes of
 * ext. The signature is made from the user id and the plain body, so reading has to decipher the
 * body before it can check the signature.
 */
#include "PracticeServer/Net/Wire.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "Classes/Engine/Json/Json.h"
#include "Classes/Network/Connection/Signature.h"
#include "Classes/Network/Connection/pkg_helper.h"

namespace practice {
namespace {

using Headers = std::map<std::string, std::string>;

constexpr const char* kTypes[]{"REQ", "RESP", "NOTIFY", "PUSH"};
constexpr const char* kEnciphered = "1";

std::string protocolLine(const std::string& type) {
    return "VK5 " + type + " 1.0";
}

// Takes the text up to the next line break and moves rest past it. With no line break left it
// returns nothing and leaves rest as it is.
std::optional<std::string> takeLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    if (end == rest.npos) return std::nullopt;
    std::string line(rest.substr(0, end));
    rest.remove_prefix(end + 1);
    return line;
}

// Also consumes the empty line that ends the headers, so that rest then starts at the body. A line
// without a colon is skipped, and a repeated key keeps its last value.
Headers takeHeaders(std::string_view& rest) {
    Headers headers;
    for (auto line = takeLine(rest); line && !line->empty(); line = takeLine(rest)) {
        const std::size_t colon = line->find(':');
        if (colon != line->npos) headers[line->substr(0, colon)] = line->substr(colon + 1);
    }
    return headers;
}

// The whole text must be a number. An empty text gives nothing, so a header that is missing, which
// operator[] makes empty, fails as well.
std::optional<int> number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace

std::optional<Received> readPackage(std::string_view frame) {
    const auto first = takeLine(frame);
    // The projection compares the line with "VK5 REQ 1.0", "VK5 RESP 1.0" and so on, while type
    // still points at the short name.
    const auto type = std::ranges::find(kTypes, first.value_or(""), protocolLine);
    if (type == std::end(kTypes)) return std::nullopt;

    Headers headers = takeHeaders(frame);
    const auto id = number(headers["id"]);
    const auto uid = number(headers["uid"]);
    const auto line = takeLine(frame);
    // By now frame holds only what follows the body line, so ext-data must match that length
    // exactly; a cut or padded frame fails here.
    if (!id || !uid || !line || number(headers["ext-data"]) != std::ssize(frame)) return std::nullopt;

    // takeLine removed the line break from a body sent as plain text; it is put back before the
    // signature is computed.
    const auto plain = headers["type"] == kEnciphered ? pkg_helper::decrpy_data(*line, *id) : *line + "\n";
    if (!plain || headers["sign"] != signBody(headers["uid"], *plain)) return std::nullopt;
    const auto body = json::parse(*plain);
    if (!body) return std::nullopt;
    return Received{*type, headers["name"], *id, *uid, *body, std::string(frame)};
}

std::string writePackage(const Received& package) {
    const std::string plain = json::compact(package.body);
    const std::string uid = std::to_string(package.uid);
    Headers headers{{"ext-data", std::to_string(package.ext.size())},
                    {"id", std::to_string(package.id)},
                    {"name", package.name},
                    {"sign", signBody(uid, plain)},
                    {"type", kEnciphered},
                    {"uid", uid}};
    if (package.type == "RESP") headers["state"] = "0";

    std::string frame = protocolLine(package.type) + "\n";
    for (const auto& [key, value] : headers) frame += key + ":" + value + "\n";
    return frame + "\n" + pkg_helper::encrpy_data(plain, package.id) + "\n" + package.ext;
}

}  // namespace practice
