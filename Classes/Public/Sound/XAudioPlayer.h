#pragma once

#include <memory>

#include "Classes/Public/Sound/XAudioFormat.h"

// Where an XAudioPlayer pulls its sound from.
class XAudioPlayerDataProvider {
public:
    // Writes at most `size` bytes and returns their number; 0 when there are none now.
    virtual int GetAudioData(char* buffer, int size) = 0;

    // Output that had started has stopped, on request or because all has been heard.
    virtual void OnPlaybackEnded() = 0;

protected:
    ~XAudioPlayerDataProvider() = default;
};

// Raw sound output. While it plays, its owner calls Update() every frame.
class XAudioPlayer {
public:
    static std::unique_ptr<XAudioPlayer> CreatePlayer();
    virtual ~XAudioPlayer() = default;

    virtual bool Open(XAudioFormat format) = 0;
    virtual bool Play(XAudioPlayerDataProvider* provider) = 0;  // false while it plays
    virtual void Stop() = 0;
    virtual void SetVolume(float volume) = 0;  // 0 to 1
    virtual void Update(float seconds) = 0;
    virtual bool GetIsRuning() const = 0;
};
