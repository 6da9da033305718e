#pragma once

#include <functional>
#include <string>
#include <vector>

// Sound effects. Main thread only. Without a device everything works the same, in silence: a sound ends when
// its length has passed on platform::clock.
namespace platform::audio {

using SoundId = int;  // 0-65534; the ids of ended sounds come round again
inline constexpr SoundId kNoSound = -1;

using Completion = std::function<void(SoundId id, const std::string& path)>;

struct Playback {
    SoundId id = kNoSound;
    std::string path;
    bool loops = false;
    float volume = 0;
};

// Asks for the sound card. Only a host with a user in front of it calls this, before initialize().
void useSoundCard();

// Opens the sound card if one was asked for; play() does it when need be. False when sounds stay silent.
bool initialize();

// Plays a resource at a volume from 0 to 1. kNoSound for a missing or broken file.
SoundId play(const std::string& path, bool loops = false, float volume = 1);

// These ignore an id that is not playing; its volume reads as 0.
void setVolume(SoundId id, float volume);
float volume(SoundId id);
void stop(SoundId id);

// Called at the start of a frame once the sound has played to its end: never for a stopped or looping one.
void setCompletion(SoundId id, Completion completion);

void stopAll();

// Stops every sound and drops the decoded files.
void emptyCache();

// Empties the cache and closes the sound card.
void shutDown();

// The sounds that play now, oldest first.
std::vector<Playback> playing();

// The observer sees every sound as it starts. An empty one removes the old one.
void setObserver(std::function<void(const Playback&)> observer);

}  // namespace platform::audio
