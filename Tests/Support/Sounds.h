#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Platform/Audio/Audio.h"

namespace test {

// Notes the sound effects that start while it lives.
class SoundLog {
public:
    SoundLog() {
        platform::audio::setObserver([this](const auto& playback) { paths_.push_back(playback.path); });
    }
    ~SoundLog() { platform::audio::setObserver({}); }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    // The paths played since the last call, oldest first.
    std::vector<std::string> take() { return std::exchange(paths_, {}); }

private:
    std::vector<std::string> paths_;
};

}  // namespace test
