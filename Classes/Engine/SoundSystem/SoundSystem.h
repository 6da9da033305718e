#pragma once

#include <functional>
#include <string>
#include <vector>

class ISoundSystem {
public:
    virtual void iPlayEffect(std::string path) = 0;

protected:
    ~ISoundSystem() = default;
};

// Gives the widgets' press sound to a sound system.
struct TempSoundSystem {
    static void setSoundSystem(ISoundSystem* system);
    static void playEffect(const std::string& path);
};

namespace engine {

// Plays effects at the volume of the settings, at most 31 at once, and has one channel for music.
class SoundSystem final : public ISoundSystem {
public:
    using Completion = std::function<void()>;
    static constexpr int kNoSound = -1;

    static SoundSystem* getInstance();
    static void destroyInstance();
    SoundSystem() { TempSoundSystem::setSoundSystem(this); }

    // Gives the audio id, or kNoSound. The completion runs when the effect ends or is stopped.
    int PlayEMSound(const std::string& path, bool loop = false, Completion completion = {});
    void iPlayEffect(std::string path) override { PlayEMSound(path); }
    void stopEMSound(int audioId);
    void stopEMSound(const std::string& path);
    int getCurEMNumber(const std::string& path) const;
    int getmCurPlayEM() const { return static_cast<int>(effects_.size()); }

    int PlayBMSound(const std::string& path, bool loop, Completion completion = {});

    // Stops all audio and forgets the effects, without their completions.
    void stopAll();
    void unAudiocache();

    // A muted effect still plays, silently, and counts.
    void SwitchEfect(bool on);
    void SwitchSound(bool on);
    bool IsSwitchEfect() const { return effectsOn_; }
    bool IsSwitchSound() const { return musicOn_; }

    // From 0 to 1, for what plays now.
    void setEMVolume(float volume);
    void setBMVolume(float volume);
    float getEMVolume() const;
    int getBMVolume() const;

private:
    struct SoundInfo {
        std::string path;
        int audioId = kNoSound;
        Completion completion;
    };

    void EMFinishCallback(int audioId, const std::string& path);
    void BMFinishCallback(int audioId, const std::string& path);
    void endEffect(int audioId);

    bool musicOn_ = true;
    bool effectsOn_ = true;
    SoundInfo music_;
    std::vector<SoundInfo> effects_;
};

}  // namespace engine

inline int playSound(const std::string& path) {
    return engine::SoundSystem::getInstance()->PlayEMSound(path);
}

inline constexpr const char* kPressSound = "Sound/sfx_button_press.ogg";
inline constexpr const char* kCloseSound = "Sound/sfx_button_close.ogg";
inline constexpr const char* kChosenSound = "Sound/sfx_button_chosen.ogg";
