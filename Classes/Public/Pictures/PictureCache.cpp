#include "Classes/Public/Pictures/PictureCache.h"

#include <sha2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "Classes/Engine/Tools/CacheFolders.h"
#include "Platform/Base/Clock.h"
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

// The time of each failure, by the file that it was for.
std::map<std::string, std::int64_t>& failures() {
    static auto& byFile = *new std::map<std::string, std::int64_t>;
    return byFile;
}

// Also false once the clock has been put back before the failure.
bool isLately(std::int64_t failedAt) {
    const std::int64_t since = clock::milliseconds() - failedAt;
    return since >= 0 && since < std::chrono::milliseconds(kRetryAfter).count();
}

void noteFailure(const std::string& file) {
    std::erase_if(failures(), [](const auto& entry) { return !isLately(entry.second); });
    failures()[file] = clock::milliseconds();
}

}  // namespace

bool failedLately(const std::string& file) {
    const auto found = failures().find(file);
    return found != failures().end() && isLately(found->second);
}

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

http::Request download(const std::string& url, const std::string& file, http::Callback callback) {
    return http::download(url, file + ".", std::move(callback), kDownloadTimeLimits);
}

void store(const std::string& file, const http::Response& response, int keptSide, AbandonFlag abandoned,
           std::function<void(std::optional<textures::Decoded>)> done) {
    log("response code: %ld", static_cast<long>(response.status));
    if (!response.ok()) {
        log("error buffer: %s", response.error.c_str());
        if (!response.lost) noteFailure(file);  // one that was lost is asked for at its next showing
        return postToMainThread([done = std::move(done)] { done(std::nullopt); });
    }
    struct Outcome {
        std::optional<textures::Decoded> picture;
        std::size_t bytes = 0;
        bool refused = false;
    };
    const auto outcome = std::make_shared<Outcome>();
    textures::readInTurn(
        response.bodyFile,
        [outcome, file, download = response.bodyFile, keptSide, abandoned = std::move(abandoned)] {
            if (!*abandoned) {
                std::string body = files::read(download).value_or("");
                outcome->bytes = body.size();
                outcome->picture = textures::decodeFromOutside(std::move(body), keptSide, abandoned.get());
                outcome->refused = !outcome->picture && !*abandoned;
            }
            if (!outcome->picture || std::rename(download.c_str(), file.c_str()) != 0) {
                files::removeFile(download);
                outcome->picture.reset();
            }
        },
        [outcome, file, done = std::move(done)] {
            if (outcome->refused) {
                log("refusing a picture of %zu bytes that is no PNG or JPEG we may show", outcome->bytes);
                noteFailure(file);
            }
            if (outcome->picture) textures::remove(file);  // a texture of what the file held before
            done(std::move(outcome->picture));
        });
}

}  // namespace picture_cache
