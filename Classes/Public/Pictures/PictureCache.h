#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Platform/Base/MainThread.h"
#include "Platform/Net/Http.h"
#include "Platform/Render/Texture.h"

// Pictures whose addresses come from the server, and their files under "IconCache/".
namespace picture_cache {

bool isWebAddress(const std::string& address);

// The file that an address stands for. For a web address that is its place in the cache: `name`, if that is
// usable as a file name, with a key of the whole address before its extension. Any other address must name a
// resource; else the result is empty.
std::string fileOf(const std::string& address, const std::string& name);

// A picture may take as long as it needs while it comes steadily, however slowly: only one that stalls is
// given up on. That a slow host holds back no other picture is the download queue's part.
inline constexpr platform::http::TimeLimits kDownloadTimeLimits{.whole = {},
                                                                .connect = std::chrono::seconds(5),
                                                                .lowSpeedBytesPerSecond = 100,
                                                                .lowSpeedTime = std::chrono::seconds(10)};

// A picture whose download failed or was refused is not asked for again for so long, so that the pictures of
// a list that is shown again and again are not fetched again at every showing. One that was lost on the way
// (http::Response::lost) is asked for again at its next showing.
inline constexpr std::chrono::minutes kRetryAfter{5};
bool failedLately(const std::string& file);

// The most that the stored pictures hold together, in bytes. Past it, those shown least recently go, and a
// picture that had to go is fetched again when it is next shown.
inline constexpr std::uintmax_t kMostStoredBytes = 100'000'000;
// That the stored picture of the file shows now, so that it goes after those shown longer ago, in this run or
// in an earlier one.
void noteShown(const std::string& file);

// Downloads the picture for the file into a file of its own beside it, so that no body waits in memory.
platform::http::Request download(const std::string& url, const std::string& file,
                                 platform::http::Callback callback);

// Checks a download on the background thread, one at a time, by decoding it reduced towards `keptSide`
// pixels, and gives it the file's name if it is a whole picture that may come from outside. `done` comes in a
// later frame with the decoded picture, and the folder makes room for it, or with nothing when the reply
// failed, was refused (which is logged once), could not be stored or was abandoned before it was checked, in
// which case the download goes. Of the checks that wait, the one of the fewest bytes and pixels goes first.
void store(const std::string& file, const platform::http::Response& response, int keptSide,
           platform::AbandonFlag abandoned,
           std::function<void(std::optional<platform::textures::Decoded>)> done);

}  // namespace picture_cache
