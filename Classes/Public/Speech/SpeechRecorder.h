#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Classes/Client/VoiceCache.h"

class SpeechEncoder;
class XAudioRecorder;

// Records from the microphone and encodes as it goes, for at most twelve seconds.
class SpeechRecorder {
public:
    static constexpr std::size_t kLargestStream = kLargestVoice;  // bytes

    static SpeechRecorder* getInstance();

    bool Start();  // false while recording, or without a microphone
    void Stop();
    bool IsRecording() const { return encoder_ != nullptr; }

    // The frame stream of the latest recording; it lasts until the next Start().
    const std::string& GetAudioData() const { return stream_; }
    std::size_t GetAudioDataSize() const { return stream_.size(); }
    float GetAudioLevel() const;  // 0 for silence and while idle

private:
    SpeechRecorder();

    void Update(float seconds);
    void encodeCaptured();
    // Encodes whole frames, as far as the stream has room. Returns the bytes of sound that it used.
    std::size_t EncodeAudioData(std::string_view pcm);

    std::unique_ptr<XAudioRecorder> input_;
    std::unique_ptr<SpeechEncoder> encoder_;
    std::string stream_;
    int elapsedMs_ = 0;
};
