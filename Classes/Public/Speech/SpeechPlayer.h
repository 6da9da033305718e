#pragma once

#include <deque>
#include <memory>
#include <string>

#include "Classes/Public/Sound/XAudioPlayer.h"

class SpeechDecoder;

enum class SqvPlayType {
    Table = 0,       // only at the table and from a seated sender, whose seat shows a bubble
    Replay = 1,      // from the chat record list
    QuickVoice = 2,  // one of the user's own recordings
};

// Plays voice files one after another, with a short pause between them.
class SpeechPlayer final : private XAudioPlayerDataProvider {
public:
    static SpeechPlayer* getInstance();

    // Queues a file: a name within "SnsCache/", or the full path of a quick voice. False when it is missing.
    bool PlaySQVFlie(int senderId, const std::string& name, SqvPlayType type);
    bool IsPlaying() const { return decoder_ != nullptr; }
    void SetVolume(float volume) { output_->SetVolume(volume); }  // 0 to 1

    // Takes a GameEventCode of the Java side.
    void OnEventOccurred(int eventId);

private:
    struct SpeechPalyQueue {
        std::string path;
        SqvPlayType type;
        int senderId;
    };

    SpeechPlayer();

    void Update(float seconds);
    void AutoPaly();
    bool Play(std::string frames);
    void Stop();
    void DecodeAudioData(std::size_t wantedBytes);

    int GetAudioData(char* buffer, int size) override;
    void OnPlaybackEnded() override;

    std::unique_ptr<XAudioPlayer> output_;
    std::unique_ptr<SpeechDecoder> decoder_;  // holds the voice that is playing
    std::string pcm_;                         // decoded, and not yet handed to the output
    std::deque<SpeechPalyQueue> queue_;
    int idleMs_ = 0;
    int playedMs_ = 0;
};
