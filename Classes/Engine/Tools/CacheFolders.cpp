/*
 * Creates the cache folders under the writable path, and empties one by removing it whole and
 * creating it again.
 */
#include "Classes/Engine/Tools/CacheFolders.h"

#include <algorithm>

#include "Platform/Storage/Files.h"

using namespace platform;

namespace caches {

constexpr const char* kAll[]{kVoices, kPictures, kSounds};

void createAll() {
    for (const char* folder : kAll) files::createFolder(files::writablePath() + folder);
}

bool clear(const char* folder) {
    const std::string path = files::writablePath() + folder;
    const bool removed = files::removeFolder(path);
    files::createFolder(path);
    return removed;
}

bool clearAll() {
    const bool cleared = std::ranges::all_of(kAll, clear);
    // Covers the folders that all_of did not reach.
    createAll();
    return cleared;
}

}  // namespace caches
