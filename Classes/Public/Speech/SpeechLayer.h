#pragma once

#include "Platform/Scene/Node.h"

class TimerNode;
struct Voice;

// The overlay with level meter and countdown that covers the screen while a talk button is held. It records
// from its creation, and at the end sends the voice to the table or saves it as a quick voice.
class SpeechLayer : public platform::Node {
public:
    // Seconds. The recording goes on while the overlay fades.
    static constexpr float kSendFadeTime = 0.8f;
    static constexpr float kSaveFadeTime = 0.3f;

    // `target` is the player who alone shall hear it, or kWholeTable. Null when recording does not start.
    static platform::Ref<SpeechLayer> create(int target) {
        return platform::makeAndInit<SpeechLayer>(target);
    }
    bool init(int target);

    // Only the first ending counts. True when a voice will be sent.
    bool HideSpeechLayer(float fadeSeconds = kSendFadeTime);

    // `name` is relative to the writable path. `done` runs after the overlay has gone, saved or not.
    void HideSpeechLayerSaveForData(std::string name, std::function<void()> done,
                                    float fadeSeconds = kSaveFadeTime);

    // Where the voice goes when the time runs out away from the table.
    void setNameAndFunc(std::string name, std::function<void()> done);

private:
    using Ending = void (SpeechLayer::*)(const Voice&);

    static bool startRecording();
    void ShowSpeechLayer();
    void update();
    void endAtTimeLimit();
    void showCountdown();
    void showLevel(float level);
    bool fadeOutThen(float seconds, Ending ending, const char* tooShortKey, std::function<void()> done);
    void send(const Voice& voice);
    void save(const Voice& voice);

    void onEnter() override;
    void onExit() override;

    int targetPlayerID_ = 0;
    bool shown_ = false;
    int durationMs_ = 0;
    float lastLevel_ = 0;
    std::string saveName_;
    std::function<void()> saveCallback_;
    platform::Node* layout_ = nullptr;
    TimerNode* timer_ = nullptr;  // while shown
};
