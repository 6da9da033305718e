#include "Classes/Client/VoiceCache.h"

#include <cstdint>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"

namespace files = platform::files;

namespace {

std::string cacheFolder() {
    return files::writablePath() + "SnsCache/";
}

std::string littleEndian(int number) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>(static_cast<std::uint32_t>(number) >> shift);
    return bytes;
}

// An earlier voice of the same second may still be waiting to be played.
std::string freeName(int senderId) {
    for (long long second = platform::clock::seconds();; ++second) {
        std::string name = platform::format("SnsQV_UserId%d_%lld.sqv", senderId, second);
        if (!files::fileExists(tableVoicePath(name))) return name;
    }
}

}  // namespace

std::string tableVoicePath(const std::string& name) {
    return cacheFolder() + name;
}

std::optional<std::string> storeTableVoice(int senderId, int milliseconds, std::string_view frames) {
    if (!files::folderExists(cacheFolder())) return std::nullopt;
    const std::string name = freeName(senderId);
    std::string bytes = littleEndian(senderId) + littleEndian(milliseconds);
    if (!files::write(tableVoicePath(name), bytes.append(frames))) return std::nullopt;
    return name;
}
