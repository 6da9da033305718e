#include "Platform/Audio/SoundLength.h"

namespace platform::audio {
namespace {

// A 32-bit little-endian field that lies a fixed distance behind a marker; 0 when it is not there.
std::int64_t fieldAt(std::string_view file, std::size_t marker, std::size_t distance) {
    constexpr std::size_t kSize = 4;
    if (marker == std::string_view::npos || marker + distance + kSize > file.size()) return 0;
    std::int64_t value = 0;
    for (std::size_t i = kSize; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(file[marker + distance + i]);
    return value;
}

std::optional<std::int64_t> milliseconds(std::int64_t count, std::int64_t perSecond) {
    if (perSecond == 0) return std::nullopt;
    return count * 1000 / perSecond;
}

}  // namespace

std::optional<std::int64_t> soundLength(std::string_view file) {
    if (file.starts_with("OggS")) {
        constexpr std::size_t kSamplesSoFar = 6;  // in a page header
        constexpr std::size_t kSampleRate = 12;   // in the identification header
        return milliseconds(fieldAt(file, file.rfind("OggS"), kSamplesSoFar),
                            fieldAt(file, file.find("\1vorbis"), kSampleRate));
    }
    if (file.starts_with("RIFF")) {
        constexpr std::size_t kChunkSize = 4;
        constexpr std::size_t kBytesPerSecond = 16;
        return milliseconds(fieldAt(file, file.find("data"), kChunkSize),
                            fieldAt(file, file.find("fmt "), kBytesPerSecond));
    }
    return std::nullopt;
}

}  // namespace platform::audio
