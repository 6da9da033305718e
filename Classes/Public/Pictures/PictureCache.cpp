#include "Classes/Public/Pictures/PictureCache.h"

#include <sha2.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <vector>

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

// A picture's name, as keyedName makes it, and not that of a download on its way to one, which goes on past
// the picture's name. An extension is a few letters.
bool isStoredName(const std::string& name) {
    static const std::regex kKeyAtTheEnd("-[0-9a-f]{" + std::to_string(kKeyDigits) + R"(}(\.[^.]{1,5})?$)");
    return std::regex_search(name, kKeyAtTheEnd);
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

// Once the stored pictures are found to hold more than the most, they are brought down to this, so that the
// folder is listed again only after a good many more have come.
constexpr std::uintmax_t kKeptWhenMakingRoom = kMostStoredBytes / 4 * 3;

std::string folder() {
    return files::writablePath() + caches::kPictures;
}

// What the stored pictures are taken to hold: as the folder was last listed, with each picture stored since.
// Unknown until it is first listed; more than they hold once the folder has been emptied meanwhile. The lock
// is the background thread's; the main thread reads only the copy.
struct Holding {
    std::mutex lock;
    std::optional<std::uintmax_t> bytes;
    std::atomic<std::uintmax_t> copy{0};  // of `bytes`, 0 while it is unknown
    // What the HTTP layer's bodies of downloads hold on disk, as the main thread last asked it.
    std::atomic<std::uintmax_t> underWay{0};
    std::atomic<bool> isMakingRoom{false};

    void set(std::uintmax_t held) {
        bytes = held;
        copy = held;
    }
};
Holding& holding() {
    static auto& held = *new Holding;
    return held;
}

struct Stored {
    std::filesystem::file_time_type shown;
    std::uintmax_t bytes;
    std::filesystem::path path;
};

// The pictures of the folder. A picture's time of modification is when it was last stored or shown.
std::vector<Stored> listFolder() {
    std::vector<Stored> pictures;
    std::error_code failed;
    for (std::filesystem::directory_iterator entry(folder(), failed), end; !failed && entry != end;
         entry.increment(failed)) {
        std::error_code unknown;
        if (!isStoredName(entry->path().filename().string()) || !entry->is_regular_file(unknown)) continue;
        const auto bytes = entry->file_size(unknown);
        const auto modified = entry->last_write_time(unknown);
        if (!unknown) pictures.push_back({modified, bytes, entry->path()});
    }
    return pictures;
}

// Removes the pictures shown least recently, but `kept`, until the rest and the downloads under way hold what
// is kept, once they hold more than the most; gives what the pictures hold then.
std::uintmax_t makeRoom(const std::string& kept) {
    std::vector<Stored> pictures = listFolder();
    const std::uintmax_t bodies = holding().underWay;
    std::uintmax_t bytes = 0;
    for (const Stored& picture : pictures) bytes += picture.bytes;
    if (bytes + bodies <= kMostStoredBytes) return bytes;
    std::ranges::sort(pictures, {}, &Stored::shown);
    for (const Stored& picture : pictures) {
        if (bytes + bodies <= kKeptWhenMakingRoom) break;
        if (picture.path == kept || !files::removeFile(picture.path.string())) continue;
        log("removing the stored picture %s, shown least recently", picture.path.filename().c_str());
        bytes -= picture.bytes;
    }
    return bytes;
}

// On the background thread, once the picture is in the folder.
void noteStored(const std::string& file) {
    std::error_code unknown;
    const std::uintmax_t bytes = std::filesystem::file_size(file, unknown);
    const std::lock_guard hold(holding().lock);
    if (!unknown && holding().bytes && *holding().bytes + bytes + holding().underWay <= kMostStoredBytes) {
        holding().set(*holding().bytes + bytes);
        return;
    }
    holding().set(makeRoom(file));
}

// For the bodies that grew: the background thread lists the folder, once at a time.
void makeRoomAside() {
    if (holding().isMakingRoom.exchange(true)) return;
    runInBackground([] {
        const std::lock_guard hold(holding().lock);
        holding().set(makeRoom({}));
        holding().isMakingRoom = false;
    });
}

// What the bodies of the downloads hold, as the HTTP layer tells it, is looked at in every frame once a
// download has begun; the folder is listed again when they may have brought it past its most, and then at
// most every so often.
void watchBodies() {
    static constexpr std::chrono::milliseconds kLeastBetweenListings{100};
    static std::chrono::steady_clock::time_point lastListing;
    holding().underWay = http::bodyBytesOnDisk();
    const std::uintmax_t stored = holding().copy;
    if (stored == 0 || stored + holding().underWay <= kMostStoredBytes) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastListing < kLeastBetweenListings) return;
    lastListing = now;
    makeRoomAside();
}

}  // namespace

void noteShown(const std::string& file) {
    std::error_code unknown;
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), unknown);
}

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
    static bool isWatched = false;
    if (!std::exchange(isWatched, true)) {
        addPoller(watchBodies);
        // With the first download of this run: what the folder holds.
        runInBackground([] {
            const std::lock_guard hold(holding().lock);
            holding().set(makeRoom({}));
        });
    }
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
            } else {
                noteStored(file);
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
