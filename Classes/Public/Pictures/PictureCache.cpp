#include "Classes/Public/Pictures/PictureCache.h"

#include <sha2.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "Classes/Engine/Tools/CacheFolders.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Render/Texture.h"
#include "Platform/Storage/Files.h"

using namespace platform;

namespace picture_cache {
namespace {

constexpr std::size_t kLongestName = 200;
constexpr std::size_t kKeyDigits = 32;  // of the address's SHA-256: 128 bits

bool hasControlBytes(const std::string& text) {
    return std::ranges::any_of(text, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
}

bool isUsableName(const std::string& name) {
    return !name.empty() && name.size() <= kLongestName && name.find_first_of("/\\") == name.npos &&
           !name.starts_with('.') && !hasControlBytes(name);
}

bool isResource(const std::string& path) {
    return !path.starts_with('/') && path.find("..") == path.npos && !hasControlBytes(path) &&
           files::fileExists(files::resourcePath(path));
}

std::string keyOf(const std::string& address) {
    char digits[SHA256_DIGEST_STRING_LENGTH];
    SHA256Data(reinterpret_cast<const std::uint8_t*>(address.data()), address.size(), digits);
    return std::string(digits, kKeyDigits);
}

// The name with the address's key before its extension. What the name holds of "_", ".jpg" and ".jpeg", which
// decide whether the texture purge takes the picture, stays as it was.
std::string keyedName(const std::string& name, const std::string& address) {
    const std::size_t dot = std::min(name.rfind('.'), name.size());
    return name.substr(0, dot) + "-" + keyOf(address) + name.substr(dot);
}

}  // namespace

bool isWebAddress(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

std::string fileOf(const std::string& address, const std::string& name) {
    if (!isWebAddress(address)) return isResource(address) ? address : "";
    // One file for each whole address: a name that two addresses share never shows one's picture for the
    // other.
    return files::writablePath() + caches::kPictures +
           keyedName(isUsableName(name) ? name : "url.png", address);
}

void store(const std::string& file, const http::Response& response,
           std::function<void(std::string body)> done) {
    log("response code: %ld", static_cast<long>(response.status));
    if (!response.ok()) {
        log("error buffer: %s", response.error.c_str());
        return postToMainThread([done = std::move(done)] { done({}); });
    }
    struct Outcome {
        std::string body;
        std::optional<textures::Decoded> picture;
        bool written = false;
    };
    const auto outcome = std::make_shared<Outcome>(Outcome{response.body});
    runInBackground(
        [outcome, file] {
            outcome->picture = textures::decodeFromOutside(outcome->body);
            outcome->written = outcome->picture && files::write(file, outcome->body);
        },
        [outcome, file, done = std::move(done)] {
            if (!outcome->picture) {
                log("refusing a picture of %zu bytes that is no PNG or JPEG we may show",
                    outcome->body.size());
            } else if (outcome->written) {
                textures::remove(file);
                textures::prepare(file, std::move(*outcome->picture));
            }
            done(outcome->written ? std::move(outcome->body) : std::string());
        });
}

}  // namespace picture_cache
