/*
 * Stores voices as files with a short header and reads them back. Both kinds share readVoice() and
 * differ in header size: a table voice has two words, a quick voice one. Durations are written and
 * read unchanged, so callers pass them through plausibleVoiceMs() before showing or waiting.
 */
#include "Classes/Client/VoiceCache.h"

#include <algorithm>
#include <cstdint>

#include "Classes/Engine/Tools/CacheFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"

using namespace platform;

namespace {

constexpr std::size_t kWordBytes = 4;
constexpr int kByteBits = 8;

std::string encodeWord(std::uint32_t value) {
    std::string bytes(kWordBytes, '\0');
    // The lowest byte comes first, whatever the processor's order: 300 becomes 2C 01 00 00.
    for (std::size_t i = 0; i < kWordBytes; ++i) bytes[i] = static_cast<char>(value >> kByteBits * i);
    return bytes;
}

int decodeWord(const char* bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < kWordBytes; ++i) {
        // The cast to unsigned char keeps bytes from 0x80 up from turning negative where char is
        // signed.
        value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << kByteBits * i;
    }
    return static_cast<int>(value);
}

// In both kinds of file the duration is the last word of the header.
std::optional<Voice> readVoice(const std::string& path, std::size_t headerBytes) {
    const auto bytes = files::read(path);
    if (!bytes || bytes->size() < headerBytes) return std::nullopt;
    // With a header of 8 bytes the duration is read at offset 4, with one of 4 bytes at offset 0.
    // A file of just the header gives a voice without frames.
    return Voice{decodeWord(bytes->data() + headerBytes - kWordBytes), bytes->substr(headerBytes)};
}

// An earlier voice of the same second may still be waiting to be played.
std::string freeName(int senderId) {
    // Counts on from the current second until a name is unused, so the number in a name can lie
    // ahead of the clock.
    for (long long second = clock::seconds();; ++second) {
        std::string name = format("SnsQV_UserId%d_%lld.sqv", senderId, second);
        if (!files::fileExists(tableVoicePath(name))) return name;
    }
}

}  // namespace

int plausibleVoiceMs(int durationMs) {
    // -5 becomes 0 and 15000 becomes 12000.
    return std::clamp(durationMs, 0, kLongestVoiceMs);
}

std::string tableVoicePath(const std::string& name) {
    return files::writablePath() + caches::kVoices + name;
}

std::optional<std::string> storeTableVoice(int senderId, int milliseconds, std::string_view frames) {
    if (!files::folderExists(tableVoicePath(""))) return std::nullopt;
    const std::string name = freeName(senderId);
    // The duration must come last, where readVoice() looks for it.
    std::string bytes = encodeWord(senderId) + encodeWord(milliseconds);
    if (!files::write(tableVoicePath(name), bytes.append(frames))) return std::nullopt;
    return name;
}

std::optional<Voice> readTableVoice(const std::string& path) {
    return readVoice(path, 2 * kWordBytes);
}

std::string quickVoiceName(int userId, int slot) {
    return format("%d/quickvoice_%d.sqv", userId, slot);
}

bool storeQuickVoice(const std::string& path, const Voice& voice) {
    return files::write(path, encodeWord(voice.durationMs) + voice.frames);
}

std::optional<Voice> readQuickVoice(const std::string& path) {
    return readVoice(path, kWordBytes);
}
