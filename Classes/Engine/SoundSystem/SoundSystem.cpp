/*
 * Starts and stops sounds through the audio layer and keeps records of them: a list for effects, a
 * single entry for music. The audio id links the two sides; when a sound ends, the audio layer
 * calls back with its id, the record is removed and the caller's completion runs. Widgets' press
 * sounds arrive through TempSoundSystem, which the constructor points at this object.
 */
#include "Classes/Engine/SoundSystem/SoundSystem.h"

#include <algorithm>

#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/Tools/Singleton.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/Widget.h"

using namespace platform;

namespace {

constexpr std::size_t kMostEffects = 31;

ISoundSystem* pressSoundSystem = nullptr;

float volumeOf(int percent, bool on) {
    return on ? percent / 100.0f : 0;
}

}  // namespace

void TempSoundSystem::setSoundSystem(ISoundSystem* system) {
    pressSoundSystem = system;
    Widget::setPressSoundPlayer(playEffect);
}

void TempSoundSystem::playEffect(const std::string& path) {
    if (pressSoundSystem) pressSoundSystem->iPlayEffect(path);
}

namespace engine {

SoundSystem* SoundSystem::getInstance() {
    return Singleton<SoundSystem>::get();
}

void SoundSystem::destroyInstance() {
    // Audio callbacks and widgets both hold a way to this object, so both are cut off before it is
    // destroyed.
    audio::shutDown();
    TempSoundSystem::setSoundSystem(nullptr);
    Singleton<SoundSystem>::destroy();
}

int SoundSystem::PlayEMSound(const std::string& path, bool loop, Completion completion) {
    // With 31 effects listed the next is refused before any audio starts, and its completion is
    // dropped.
    if (effects_.size() >= kMostEffects) return kNoSound;
    log("SoundSystem::PlayEMSound = %s", path.c_str());
    const float volume = volumeOf(config().getSound(), effectsOn_);
    log("SoundSystem::PlayEMSound mVolume = %f", volume);
    const int id = audio::play(path, loop, volume);
    if (id == kNoSound) return kNoSound;
    audio::setCompletion(id, std::bind_front(&SoundSystem::EMFinishCallback, this));
    effects_.push_back({path, id, std::move(completion)});
    return id;
}

void SoundSystem::EMFinishCallback(int audioId, const std::string& path) {
    log("EMFinishCallback id = %d,filePath = %s", audioId, path.c_str());
    endEffect(audioId);
}

// Reached both from the finish callback and from stopEMSound; whichever comes second finds no
// record, so a completion runs at most once.
void SoundSystem::endEffect(int audioId) {
    const auto effect = std::ranges::find(effects_, audioId, &SoundInfo::audioId);
    if (effect == effects_.end()) return;
    log("list_PalyEMSound find iter!");
    // Taken out and erased before the call, because the completion may play or stop effects and so
    // move the list's elements.
    const Completion completion = std::move(effect->completion);
    effects_.erase(effect);
    if (completion) completion();
}

void SoundSystem::stopEMSound(int audioId) {
    audio::stop(audioId);
    endEffect(audioId);
}

void SoundSystem::stopEMSound(const std::string& path) {
    // Iterates over a copy, since stopEMSound erases from effects_.
    for (const SoundInfo& effect : std::vector(effects_)) {
        if (effect.path == path) stopEMSound(effect.audioId);
    }
}

int SoundSystem::getCurEMNumber(const std::string& path) const {
    return static_cast<int>(std::ranges::count(effects_, path, &SoundInfo::path));
}

int SoundSystem::PlayBMSound(const std::string& path, bool loop, Completion completion) {
    audio::stop(music_.audioId);
    const int id = audio::play(path, loop, volumeOf(config().getSound(), musicOn_));
    if (id == kNoSound) return kNoSound;
    music_ = {path, id, std::move(completion)};
    audio::setCompletion(id, std::bind_front(&SoundSystem::BMFinishCallback, this));
    return id;
}

void SoundSystem::BMFinishCallback(int audioId, const std::string& path) {
    log("BMFinishCallback id = %d,filePath = %s", audioId, path.c_str());
    // A late callback for music already replaced must not end the current piece.
    if (audioId != music_.audioId) return;
    // music_ is emptied first, so the completion can start the next piece and have it stay
    // recorded.
    if (const Completion completion = std::exchange(music_, {}).completion) completion();
}

void SoundSystem::stopAll() {
    audio::stopAll();
    effects_.clear();
    music_ = {};
}

void SoundSystem::unAudiocache() {
    stopAll();
    audio::emptyCache();
}

void SoundSystem::SwitchEfect(bool on) {
    // Only a real change touches the volumes: at a setting of 80, off gives 0 and on gives 0.8.
    if (std::exchange(effectsOn_, on) != on) setEMVolume(volumeOf(config().getSound(), on));
}

void SoundSystem::SwitchSound(bool on) {
    if (std::exchange(musicOn_, on) != on) setBMVolume(volumeOf(config().getVoice(), on));
}

void SoundSystem::setEMVolume(float volume) {
    for (const SoundInfo& effect : effects_) audio::setVolume(effect.audioId, volume);
}

void SoundSystem::setBMVolume(float volume) {
    audio::setVolume(music_.audioId, volume);
}

float SoundSystem::getEMVolume() const {
    return effects_.empty() ? 0 : audio::volume(effects_.front().audioId);
}

int SoundSystem::getBMVolume() const {
    return static_cast<int>(audio::volume(music_.audioId));
}

}  // namespace engine
