#include "Classes/Public/Speech/SpeechLayer.h"

#include <algorithm>

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Speech/SpeechPlayer.h"
#include "Classes/Public/Speech/SpeechRecorder.h"
#include "Classes/Public/Speech/VoiceChat.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Public/Tools/TimerNode.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Files.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr int kShortestMs = 2000;
constexpr int kLongestMs = 10000;
constexpr int kMeterSteps = 4;
constexpr float kLevelPerStep = 0.02f;
constexpr const char* kUpdateTimer = "update";

SpeechRecorder& recorder() {
    return *SpeechRecorder::getInstance();
}

}  // namespace

bool SpeechLayer::init(int target) {
    const auto layout = loadScreenLayout("UI/Speech/SpeechLayer.csb");
    if (!layout || !startRecording()) return false;

    targetPlayerID_ = target;
    setSize(visibleSize());
    setCascadeOpacity(true);
    layout_ = layout;
    addChild(layout, 0, "SpeechUI");
    layout->find<Widget>("Panel")->setTouchEnabled(true);

    const auto timer = TimerNode::createTimer(TimerNode::kMillisecondsUp, 0);
    timer_ = timer;
    addChild(timer, 0, "SpeechTimerNode");
    showCountdown();
    ShowSpeechLayer();
    return true;
}

bool SpeechLayer::startRecording() {
    if (SpeechPlayer::getInstance()->IsPlaying()) {
        TipsBox::CallTipsTop(TipsBoxType::TimedToast, textOf("STR_PERSONAL_QUICKVOICE_RECORD"));
        return false;
    }
    if (recorder().IsRecording()) {
        recorder().Stop();
        return false;
    }
    if (recorder().Start()) return true;
    TipsBox::CallTips(TipsBoxType::Ok, {}, "STR_EQUIPMENT_MICROPHONE");
    return false;
}

void SpeechLayer::ShowSpeechLayer() {
    shown_ = true;
    showLevel(0);
}

void SpeechLayer::onEnter() {
    scheduleEveryFrame(kUpdateTimer, [this](float) { update(); });
}

// Also when the screen is left in mid-recording: the microphone goes off, and nothing is sent.
void SpeechLayer::onExit() {
    recorder().Stop();
    unschedule(kUpdateTimer);
    shown_ = false;
    timer_ = nullptr;
    layout_ = nullptr;
    saveCallback_ = nullptr;
    removeAllChildren();
}

void SpeechLayer::update() {
    if (timer_) {
        log("Timer = timernode->getTimer_s() = %d", static_cast<int>(timer_->getTimer_s()));
        showCountdown();
        if (timer_->getTimer_s() > kLongestMs) return endAtTimeLimit();
    }
    if (const float level = recorder().GetAudioLevel(); level != lastLevel_) showLevel(level);
}

void SpeechLayer::endAtTimeLimit() {
    if (isRunningScreen(SceneId::HoldemTable)) {
        HideSpeechLayer();
    } else {
        HideSpeechLayerSaveForData(saveName_, saveCallback_);
    }
}

void SpeechLayer::showCountdown() {
    const int secondsLeft = std::max(static_cast<int>(kLongestMs - timer_->getTimer_s()) / 1000, 0);
    layout_->find<Text>("Speech_db/Text")
        ->setText(formatText("STR_TABLEBOARD_RECORDING_COUNTDOWN", secondsLeft));
}

void SpeechLayer::showLevel(float level) {
    lastLevel_ = level;
    for (int step = 1; step <= kMeterSteps; ++step) {
        layout_->find(format("Speech_db/Speech/Image_%d", step))->setVisible(level >= kLevelPerStep * step);
    }
}

void SpeechLayer::setNameAndFunc(std::string name, std::function<void()> done) {
    saveName_ = std::move(name);
    saveCallback_ = std::move(done);
}

bool SpeechLayer::HideSpeechLayer(float fadeSeconds) {
    return shown_ && fadeOutThen(fadeSeconds, &SpeechLayer::send, "STR_TABLE_RECORDIND_SHORT", {}) &&
           recorder().GetAudioDataSize() > 0;
}

void SpeechLayer::HideSpeechLayerSaveForData(std::string name, std::function<void()> done,
                                             float fadeSeconds) {
    if (!shown_) return;
    saveName_ = std::move(name);
    fadeOutThen(fadeSeconds, &SpeechLayer::save, "STR_PERSONAL_RECORDING_SHORT", std::move(done));
}

// True when the recording is long enough to be used.
bool SpeechLayer::fadeOutThen(float seconds, Ending ending, const char* tooShortKey,
                              std::function<void()> done) {
    shown_ = false;
    durationMs_ = static_cast<int>(timer_->getTimer_s());
    removeChild(std::exchange(timer_, nullptr));
    const bool longEnough = durationMs_ >= kShortestMs;
    if (!longEnough) TipsBox::CallTipsTop(TipsBoxType::TimedToast, textOf(tooShortKey));

    for (const char* name : {"Panel", "Speech_db"})
        layout_->childByName(name)->runAction(act::fadeOut(seconds));
    runAction(act::after(seconds, [this, ending, longEnough, done = std::move(done)] {
        recorder().Stop();
        if (longEnough && recorder().GetAudioDataSize() > 0)
            (this->*ending)({durationMs_, recorder().GetAudioData()});
        removeFromParent();
        if (done) done();
    }));
    return longEnough;
}

void SpeechLayer::send(const Voice& voice) {
    sendVoice(voice, targetPlayerID_,
              targetPlayerID_ < 0 ? tracking::VoiceKind::Public : tracking::VoiceKind::Personal);
}

void SpeechLayer::save(const Voice& voice) {
    if (saveName_.empty() || !storeQuickVoice(files::writablePath() + saveName_, voice)) return;
    track(Behavior::EditQuickVoice, {{BehaviorParam::QuickVoiceAction, tracking::QuickVoiceAction::Record},
                                     {BehaviorParam::VoiceDuration, voice.durationMs}});
}
