#pragma once

#include <cstdint>
#include <string>

#include "Platform/Storage/Files.h"

namespace test {

// Writes mono 16-bit samples as a WAV file in the writable path, and returns its full path.
inline std::string writeWav(const std::string& name, const std::string& pcm,
                            std::uint32_t sampleRate = 8000) {
    const auto word = [](std::uint32_t value) {
        return std::string(reinterpret_cast<char*>(&value), sizeof value);
    };
    const std::string format = word(0x10001) + word(sampleRate) + word(sampleRate * 2) + word(0x100002);
    const std::string chunks = "WAVEfmt " + word(format.size()) + format + "data" + word(pcm.size()) + pcm;
    const std::string path = platform::files::writablePath() + name;
    platform::files::write(path, "RIFF" + word(chunks.size()) + chunks);
    return path;
}

}  // namespace test
