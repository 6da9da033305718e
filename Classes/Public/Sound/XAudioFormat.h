#pragma once

#include "Classes/Client/VoiceCache.h"
#include "Platform/Java/Pcm.h"

using XAudioFormat = platform::java::PcmFormat;

inline constexpr XAudioFormat kVoiceFormat{
    .channels = 1, .bitsPerSample = 16, .sampleRate = kVoiceSampleRate};

// Voice times are sums of frame times, each without its fraction of a millisecond.
constexpr int wholeMilliseconds(float seconds) {
    return static_cast<int>(seconds * 1000);
}
