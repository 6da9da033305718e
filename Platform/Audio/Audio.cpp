/*
 * Plays sound effects as voices, each on a mixer channel when the card is open and one is free,
 * and otherwise timed in silence by the clock. play() opens the card if one is wanted, gets the
 * sound from the cache or its file, and adds a voice to the one shared Player. A poller later
 * finds the voices that have ended, removes them and calls their completions. Channels play
 * samples that the cache owns, so voices are stopped before cached sounds are dropped, and the
 * cache is emptied before the mixer closes. No lock guards this state.
 */
#include "Platform/Audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "Platform/Audio/SoundLength.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Base/SharedLibrary.h"
#include "Platform/Storage/Files.h"

namespace platform::audio {
namespace {

constexpr int kIdCount = 0xFFFF;
constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kMixerChannels = 32;
// A voice with this channel is silent, and every call to the mixer about it must be skipped.
constexpr int kNoChannel = -1;
constexpr int kForever = -1;

// The mixer's functions. It is loaded with the card, so that a game without one never loads it, and one with
// one does not wait for it before its window opens.
struct Mixer {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) isPlaying = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
};

// All null until loadMixer() succeeds.
Mixer mixer;

bool loadMixer() {
    // Never destroyed, so the library object outlives every use of the pointers taken from it.
    static auto& library = *new SharedLibrary("libSDL2_mixer-2.0.so.0");
    // The mixer is assigned as a whole, after all the functions were found, so one that is set
    // vouches for the rest.
    if (mixer.volume) return true;
    // Filled by position: the order must be that of the fields in Mixer.
    Mixer loaded{library.function<decltype(Mix_OpenAudio)>("Mix_OpenAudio"),
                 library.function<decltype(Mix_CloseAudio)>("Mix_CloseAudio"),
                 library.function<decltype(Mix_AllocateChannels)>("Mix_AllocateChannels"),
                 library.function<decltype(Mix_LoadWAV_RW)>("Mix_LoadWAV_RW"),
                 library.function<decltype(Mix_FreeChunk)>("Mix_FreeChunk"),
                 library.function<decltype(Mix_PlayChannel)>("Mix_PlayChannel"),
                 library.function<decltype(Mix_HaltChannel)>("Mix_HaltChannel"),
                 library.function<decltype(Mix_Playing)>("Mix_Playing"),
                 library.function<decltype(Mix_Volume)>("Mix_Volume")};
    if (!loaded.openAudio || !loaded.closeAudio || !loaded.allocateChannels || !loaded.loadWav ||
        !loaded.freeChunk || !loaded.playChannel || !loaded.haltChannel || !loaded.isPlaying ||
        !loaded.volume)
        return false;
    mixer = loaded;
    return true;
}

// Runs for non-null samples only, and those exist only once the mixer is loaded, so the pointer is
// set.
struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const { mixer.freeChunk(chunk); }
};

struct Sound {
    std::int64_t lengthMs = 0;
    std::unique_ptr<Mix_Chunk, FreeChunk> samples;  // with a card only
};

struct Voice {
    Playback playback;
    int channel = kNoChannel;
    std::int64_t endMs = 0;
    Completion completion;

    // A looping voice never ends by itself. A silent one goes by the clock: begun at 1000 ms with
    // a length of 250 ms, it has ended from 1250 ms on.
    bool hasEnded() const {
        if (playback.loops) return false;
        return channel == kNoChannel ? clock::milliseconds() >= endMs : !mixer.isPlaying(channel);
    }
};

// Unwanted is also the state after a failed opening, so that play() does not try again for every
// sound.
enum class Card { Unwanted, Wanted, Open };

struct Player {
    Card card = Card::Unwanted;
    // A map keeps its entries in place as it grows, so the pointers that load() returns hold until
    // the cache is emptied.
    std::map<std::string, Sound> sounds;
    // In the order of starting. Adding or erasing a voice invalidates pointers from findVoice().
    std::vector<Voice> voices;
    SoundId lastId = kNoSound;
    std::function<void(const Playback&)> observer;
};

void reportCompletions();

Player& player() {
    static auto& instance = []() -> Player& {
        // Registered along with the first use of the player, and thus exactly once.
        addPoller(reportCompletions);
        return *new Player;
    }();
    return instance;
}

Voice* findVoice(SoundId id) {
    for (Voice& voice : player().voices) {
        if (voice.playback.id == id) return &voice;
    }
    return nullptr;
}

void reportCompletions() {
    auto& voices = player().voices;
    // Chosen first, because a completion may start and stop sounds.
    std::vector<SoundId> ended;
    for (const Voice& voice : voices) {
        if (voice.hasEnded()) ended.push_back(voice.playback.id);
    }
    for (const SoundId id : ended) {
        const Voice* found = findVoice(id);
        // The completion of a sound before it in the list may have stopped this one.
        if (!found) continue;
        // A copy, because stop() erases the voice while its completion is still to be called.
        // Stopping first also means that the completion no longer finds the sound among those
        // playing.
        const Voice voice = *found;
        stop(id);
        if (voice.completion) voice.completion(id, voice.playback.path);
    }
}

// Null for a file that is missing or has no readable length; neither is cached, so the next call
// reads it again. A file whose length is known but whose samples cannot be decoded stays cached
// and plays in silence.
const Sound* load(const std::string& path) {
    auto& sounds = player().sounds;
    if (const auto cached = sounds.find(path); cached != sounds.end()) return &cached->second;

    const auto file = files::readResource(path);
    if (!file) return nullptr;
    const auto length = soundLength(*file);
    if (!length) {
        log("%s is not a sound", path.c_str());
        return nullptr;
    }
    Sound& sound = sounds[path];
    sound.lengthMs = *length;
    if (player().card == Card::Open) {
        // The stream reads straight from the file's bytes, which live until this function returns;
        // the 1 has the mixer close the stream.
        sound.samples.reset(
            mixer.loadWav(SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), 1));
        if (!sound.samples) log("%s cannot be decoded: %s", path.c_str(), Mix_GetError());
    }
    return &sound;
}

// Starts at 0, because the last id is -1 at first, and goes from 65534 back to 0. Ids still in use
// are skipped, so a long loop keeps its own.
SoundId nextId() {
    SoundId& id = player().lastId;
    do {
        id = (id + 1) % kIdCount;
    } while (findVoice(id));
    return id;
}

// The mixer would hand out a channel whose sound has ended but has not been reported yet.
int freeChannel() {
    for (int channel = 0; channel < kMixerChannels; ++channel) {
        if (std::ranges::count(player().voices, channel, &Voice::channel) == 0) return channel;
    }
    // With all 32 channels held by voices, a further sound runs in silence and ends by the clock.
    return kNoChannel;
}

void applyVolume(Voice& voice, float volume) {
    // The comparison is also false for NaN, which thus becomes 0. A volume of 0.5 reaches the
    // mixer as 64 of 128.
    voice.playback.volume = volume > 0 ? std::min(volume, 1.f) : 0;
    if (voice.channel == kNoChannel) return;
    mixer.volume(voice.channel, static_cast<int>(std::lround(voice.playback.volume * MIX_MAX_VOLUME)));
}

bool openCard() {
    if (!loadMixer()) {
        // initialize() logs SDL's last error, so this failure has to leave its reason there too.
        SDL_SetError("the mixer cannot be loaded");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mixer.openAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The mixer starts with fewer channels than freeChannel() hands out.
    mixer.allocateChannels(kMixerChannels);
    return true;
}

}  // namespace

void useSoundCard() {
    if (player().card == Card::Unwanted) player().card = Card::Wanted;
}

bool initialize() {
    Card& card = player().card;
    if (card == Card::Wanted) {
        // Sounds cached before the card opened have no samples, and load() would go on returning
        // them as they are. Emptying the cache makes them decode anew, but also stops what is
        // playing, without completions.
        emptyCache();
        card = openCard() ? Card::Open : Card::Unwanted;
        if (card != Card::Open) log("No sound: %s", SDL_GetError());
    }
    return card == Card::Open;
}

SoundId play(const std::string& path, bool loops, float volume) {
    initialize();
    const Sound* sound = load(path);
    if (!sound) return kNoSound;

    Voice voice{.playback = {nextId(), path, loops},
                .channel = sound->samples ? freeChannel() : kNoChannel,
                .endMs = clock::milliseconds() + sound->lengthMs};
    // Comes before the start, because a mixer channel keeps the volume of the sound it played
    // last.
    applyVolume(voice, volume);
    if (voice.channel != kNoChannel)
        mixer.playChannel(voice.channel, sound->samples.get(), loops ? kForever : 0);
    player().voices.push_back(voice);
    // Called once the voice is in the list, so the observer can already change or stop it by its
    // id. The local copy stays valid if it does.
    if (player().observer) player().observer(voice.playback);
    return voice.playback.id;
}

void setVolume(SoundId id, float volume) {
    if (Voice* voice = findVoice(id)) applyVolume(*voice, volume);
}

float volume(SoundId id) {
    const Voice* voice = findVoice(id);
    return voice ? voice->playback.volume : 0;
}

void stop(SoundId id) {
    const Voice* voice = findVoice(id);
    if (!voice) return;
    if (voice->channel != kNoChannel) mixer.haltChannel(voice->channel);
    // The pointer found above dangles from here on.
    std::erase_if(player().voices, [id](const Voice& each) { return each.playback.id == id; });
}

void setCompletion(SoundId id, Completion completion) {
    if (Voice* voice = findVoice(id)) voice->completion = std::move(completion);
}

void stopAll() {
    while (!player().voices.empty()) stop(player().voices.back().playback.id);
}

void emptyCache() {
    // Must come first: the channels may still be playing the samples that clear() frees.
    stopAll();
    player().sounds.clear();
}

void shutDown() {
    emptyCache();
    if (player().card != Card::Open) return;
    mixer.closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The next initialize() or play() opens the card again.
    player().card = Card::Wanted;
}

std::vector<Playback> playing() {
    std::vector<Playback> playbacks;
    for (const Voice& voice : player().voices) playbacks.push_back(voice.playback);
    return playbacks;
}

void setObserver(std::function<void(const Playback&)> observer) {
    player().observer = std::move(observer);
}

}  // namespace platform::audio
