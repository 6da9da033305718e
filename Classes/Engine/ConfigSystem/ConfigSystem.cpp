/*
 * Holds the player's preferences in memory and loads and stores them through the platform's
 * preferences. The constructor runs init(), so the stored values are there before anyone can ask
 * for one. Volumes are passed on as they change, to SoundSystem or to the voice listener. Some
 * setters store at once; the other stored values wait for UpdateToFile() or, for the room filters,
 * storeRoomScreening().
 */
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"

#include <bit>
#include <cstring>

#include "Classes/Engine/ConfigSystem/DBSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/Tools/Singleton.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Preferences.h"

using namespace platform;

namespace engine {
namespace {

constexpr const char* kVoiceKey = "Config_Vocie";
constexpr const char* kSoundKey = "Config_Sound";
constexpr const char* kAutoSitKey = "Config_AutoSitDown";
constexpr const char* kVibrationKey = "Config_Vibration";
constexpr const char* kAutofillKey = "Config_RoomScreening_Autofill";
constexpr const char* kBuyInKey = "Config_SitDown_Percent";  // chips, as 8 bytes, least significant first
// Indexed by RoomFilter, so the keys must stay in the order of its enumerators.
constexpr std::array<const char*, kRoomFilterCount> kFilterKeys{
    "Config_RoomScreening_9", "Config_RoomScreening_5", "Config_RoomScreening_Full",
    "Config_RoomScreening_Empty"};
// storeBuyIn() and init() copy the number's memory as it lies, which matches the stored byte order
// only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

bool isPercent(int value) {
    return value >= 0 && value <= 100;
}

// -1 for a key that is absent or out of range.
int storedVolume(const char* key) {
    const float value = preferences::getFloat(key, -1);
    // The open bounds allow for the cast, which cuts off the fraction: 100.4 gives 100 and -0.5
    // gives 0. A NaN fails the comparisons and gives -1.
    return value > -1 && value < 101 ? static_cast<int>(value) : -1;
}

void storeBuyIn(std::int64_t chips) {
    preferences::setString(kBuyInKey, std::string(reinterpret_cast<const char*>(&chips), sizeof chips));
}

}  // namespace

ConfigSystem* ConfigSystem::getInstance() {
    return Singleton<ConfigSystem>::get();
}

void ConfigSystem::destroyInstance() {
    Singleton<ConfigSystem>::destroy();
}

void ConfigSystem::init() {
    // The setters ignore -1, so a volume that was not stored keeps its default of 80.
    setVoice(storedVolume(kVoiceKey));
    setSound(storedVolume(kSoundKey));
    for (int filter = 0; filter < kRoomFilterCount; ++filter) {
        mRoomScreening[filter] = preferences::getBool(kFilterKeys[filter], true);
    }
    const std::string buyIn = preferences::getString(kBuyInKey);
    // Only a string of exactly 8 bytes is taken; with any other the buy-in stays 0.
    if (buyIn.size() == sizeof mSitDown_Chip) std::memcpy(&mSitDown_Chip, buyIn.data(), buyIn.size());
    mautofill = preferences::getBool(kAutofillKey, true);
    msitDown_auto = preferences::getBool(kAutoSitKey, true);
    log("ConfigSystem::init msitDown_auto = %d", msitDown_auto);
    mVibration = preferences::getBool(kVibrationKey, true);
    log("ConfigSystem::init mVibration = %d", mVibration);
}

void ConfigSystem::UpdateToFile() const {
    // The file is only a sign here: the values themselves go to the preferences. The setters that
    // store at once do not look for it.
    if (!files::fileExists(saveFilePath())) return;
    preferences::setFloat(kVoiceKey, static_cast<float>(mVoice));
    preferences::setFloat(kSoundKey, static_cast<float>(mSound));
    preferences::setBool(kAutoSitKey, msitDown_auto);
    preferences::setBool(kVibrationKey, mVibration);
    storeRoomScreening();
    storeBuyIn(mSitDown_Chip);
    preferences::setBool(kAutofillKey, mautofill);
}

void ConfigSystem::setVoice(int percent) {
    if (isPercent(percent)) tellVoiceVolume(mVoice = percent);
}

void ConfigSystem::setSound(int percent) {
    if (!isPercent(percent)) return;
    mSound = percent;
    SoundSystem::getInstance()->setBMVolume(percent / 100.0f);
    SoundSystem::getInstance()->setEMVolume(percent / 100.0f);
}

void ConfigSystem::setVoiceVolumeListener(std::function<void(float)> listener) {
    voiceVolumeListener_ = std::move(listener);
    // init() ran before a listener could be set, so this call is what brings it the loaded volume.
    // During the mute it starts at 0.
    tellVoiceVolume(moneSwitchSound ? 0 : mVoice);
}

void ConfigSystem::tellVoiceVolume(int percent) const {
    if (voiceVolumeListener_) voiceVolumeListener_(percent / 100.0f);
}

void ConfigSystem::setsitDown_auto(bool on) {
    msitDown_auto = on;
    log("ConfigSystem::setsitDown_auto msitDown_auto = %d", on);
    preferences::setBool(kAutoSitKey, on);
    log("stored: %d", preferences::getBool(kAutoSitKey));
}

void ConfigSystem::setVibration(bool on) {
    mVibration = on;
    log("ConfigSystem::setVibration mVibration = %d", on);
    preferences::setBool(kVibrationKey, on);
    log("stored: %d", preferences::getBool(kVibrationKey));
}

void ConfigSystem::setmSitDown_Chip(std::int64_t buyIn) {
    storeBuyIn(mSitDown_Chip = buyIn);
}

bool ConfigSystem::getRoomScreening(int filter) const {
    // The range is tested before the array is indexed; an unknown filter reads as false.
    return filter >= 0 && filter < kRoomFilterCount && mRoomScreening[filter];
}

void ConfigSystem::setRoomScreening(int filter, bool shown) {
    if (filter >= 0 && filter < kRoomFilterCount) mRoomScreening[filter] = shown;
}

void ConfigSystem::storeRoomScreening() const {
    for (int filter = 0; filter < kRoomFilterCount; ++filter) {
        preferences::setBool(kFilterKeys[filter], mRoomScreening[filter]);
    }
}

void ConfigSystem::SetoneSwitchSound(bool muted) {
    moneSwitchSound = muted;
    SoundSystem::getInstance()->SwitchEfect(!muted);
    SoundSystem::getInstance()->SwitchSound(!muted);
    // mVoice itself stays as it was, so the mute can be undone: at 80 percent the listener hears 0
    // when it begins and 0.8 when it ends.
    tellVoiceVolume(muted ? 0 : mVoice);
}

}  // namespace engine
