#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

enum RoomFilter { kNineSeatRooms, kFiveSeatRooms, kFullRooms, kEmptyRooms, kRoomFilterCount };
enum PhotoAudience { kPhotosForNoOne, kPhotosForFriends, kPhotosForAnyone };

namespace engine {

// The player's local preferences. Unless a comment says otherwise, a value is stored by UpdateToFile().
class ConfigSystem {
public:
    static ConfigSystem* getInstance();
    static void destroyInstance();
    ConfigSystem() { init(); }

    // Stores nothing until the save file exists.
    void UpdateToFile() const;

    // Percent; a value outside 0-100 is ignored.
    int getVoice() const { return mVoice; }
    void setVoice(int percent);
    int getSound() const { return mSound; }
    void setSound(int percent);
    // For the voice player: it hears of its volume, from 0 to 1, now and after every change.
    void setVoiceVolumeListener(std::function<void(float)> listener);

    // Stored at once.
    bool getsitDown_auto() const { return msitDown_auto; }
    void setsitDown_auto(bool on);
    bool getVibration() const { return mVibration; }
    void setVibration(bool on);
    std::int64_t getmSitDown_Chip() const { return mSitDown_Chip; }
    void setmSitDown_Chip(std::int64_t buyIn);

    bool getautofill() const { return mautofill; }
    void setautofill(bool on) { mautofill = on; }
    bool getRoomScreening(int filter) const;
    void setRoomScreening(int filter, bool shown);
    void storeRoomScreening() const;

    // The server keeps these.
    bool getallow_FTF() const { return mallow_FTF; }  // friends may follow me to a table
    void setallow_FTF(bool on) { mallow_FTF = on; }
    bool getrecieve_IM() const { return mrecieve_IM; }  // I get invitations
    void setrecieve_IM(bool on) { mrecieve_IM = on; }
    int getWho_CSMP() const { return mWho_CSMP; }  // a PhotoAudience
    void setWho_CSMP(int audience) { mWho_CSMP = audience; }
    const std::string& getMailAddr() const { return mMailAddr; }  // of customer service
    void setMailAddr(std::string address) { mMailAddr = std::move(address); }

    // Never stored.
    bool IsoneSwitchSound() const { return moneSwitchSound; }  // the table's one-touch mute
    void SetoneSwitchSound(bool muted);
    int getSavetPause_tv() const { return mSavetPause_tv; }
    void setSavetPause_tv(int timeMs) { mSavetPause_tv = timeMs; }
    int getSavetResume_tv() const { return mSavetResume_tv; }
    void setSavetResume_tv(int timeMs) { mSavetResume_tv = timeMs; }

private:
    static constexpr int kDefaultVolume = 80;

    void init();
    void tellVoiceVolume(int percent) const;

    int mVoice = kDefaultVolume;
    int mSound = kDefaultVolume;
    bool msitDown_auto = true;
    bool mVibration = true;
    bool mallow_FTF = true;
    bool mrecieve_IM = true;
    int mWho_CSMP = kPhotosForAnyone;
    std::string mMailAddr;
    bool moneSwitchSound = false;
    std::array<bool, kRoomFilterCount> mRoomScreening{};
    std::int64_t mSitDown_Chip = 0;
    bool mautofill = true;
    int mSavetPause_tv = 0;
    int mSavetResume_tv = 0;
    std::function<void(float)> voiceVolumeListener_;
};

}  // namespace engine

inline engine::ConfigSystem& config() {
    return *engine::ConfigSystem::getInstance();
}
