#pragma once

#include <string>

#include "Classes/Public/Sound/XAudioPlayer.h"

// Output through the queue buffers of the Java side's player. Where that is missing, nothing starts.
class XAudioPlayerAndroid final : public XAudioPlayer {
public:
    XAudioPlayerAndroid();

    static void SetAndroidVolume(float volume);  // of the whole device

    bool Open(XAudioFormat format) override;
    bool Play(XAudioPlayerDataProvider* provider) override;
    void Stop() override;
    void SetVolume(float volume) override;
    void Update(float seconds) override;
    bool GetIsRuning() const override { return true; }

private:
    void makeRoomFor(int capacity);

    std::unique_ptr<platform::java::PcmOutput> device_;
    XAudioPlayerDataProvider* provider_ = nullptr;
    bool playing_ = false;
    std::string transfer_;
};
