#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::audio {

// The milliseconds that an Ogg Vorbis or WAV file plays for; nothing for any other bytes.
std::optional<std::int64_t> soundLength(std::string_view file);

}  // namespace platform::audio
