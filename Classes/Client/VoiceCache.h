#pragma once

#include <optional>
#include <string>
#include <string_view>

// Voice messages on disk: little-endian 32-bit header values, then the encoded frames. Reading gives nothing
// for a file that is missing or shorter than its header.

inline constexpr int kLongestVoiceMs = 12000;

// A frame of the codec: 320 samples, at 8000 a second, and with its count byte at most 128 bytes.
inline constexpr int kVoiceFrameSamples = 320;
inline constexpr int kVoiceSampleRate = 8000;
inline constexpr int kVoiceFrameMs = kVoiceFrameSamples * 1000 / kVoiceSampleRate;
inline constexpr int kLargestVoiceFrame = 128;  // bytes

// The frames of a voice, at most: what the recorder holds. Twelve seconds take 300 frames, at most 38,400
// bytes. But the recorder counts its time in whole milliseconds a frame, so it takes in more than twelve
// seconds (12.5 s at 60 frames a second), and it encodes all that it has taken in when it stops.
inline constexpr int kLargestVoice = 51'200;  // bytes
static_assert(kLargestVoice >= kLongestVoiceMs / kVoiceFrameMs * kLargestVoiceFrame);

struct Voice {
    int durationMs = 0;  // how long the sender held the button
    std::string frames;
};

// A duration may come from another player; this is the value to show or to wait for.
int plausibleVoiceMs(int durationMs);

// ---- A voice said at the table (SqvChatFile), in "SnsCache/". Its header is the sender's id and the
// duration.

std::string tableVoicePath(const std::string& name);

// Writes a new file, never over an older one. Gives its name, or nothing without the folder or on failure.
std::optional<std::string> storeTableVoice(int senderId, int milliseconds, std::string_view frames);
std::optional<Voice> readTableVoice(const std::string& path);

// ---- A voice that the user has recorded for later (SqvQuickVoiceFile). Its header is the duration.

std::string quickVoiceName(int userId, int slot);  // relative to the writable path
bool storeQuickVoice(const std::string& path, const Voice& voice);
std::optional<Voice> readQuickVoice(const std::string& path);
