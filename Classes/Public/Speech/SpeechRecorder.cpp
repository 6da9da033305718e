#include "Classes/Public/Speech/SpeechRecorder.h"

#include "Classes/Client/VoiceCache.h"
#include "Classes/Public/Sound/XAudioRecorder.h"
#include "Classes/Public/Speech/SpeechCodec.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Scheduler.h"

using namespace platform;

SpeechRecorder* SpeechRecorder::getInstance() {
    static auto& recorder = *new SpeechRecorder;
    return &recorder;
}

SpeechRecorder::SpeechRecorder() : input_(XAudioRecorder::CreateRecorder()) {
    Scheduler::get().schedule(this, "SpeechRecorder", {.paused = true},
                              [this](float seconds) { Update(seconds); });
    stream_.reserve(kLargestStream);
    input_->Open(kVoiceFormat);
}

bool SpeechRecorder::Start() {
    if (IsRecording()) return false;
    stream_.clear();
    if (!input_->Record()) return false;
    encoder_ = std::make_unique<SpeechEncoder>();
    Scheduler::get().resume(this);
    return true;
}

void SpeechRecorder::Stop() {
    if (!IsRecording()) return;
    input_->Stop();
    encodeCaptured();
    // Usually less than a frame is left, and is padded with silence; with a full stream there is more.
    if (input_->GetDataSize() > 0) {
        std::string tail(input_->GetData().substr(0, encoder_->frameBytes()));
        tail.resize(encoder_->frameBytes());
        EncodeAudioData(tail);
        input_->RemoveData(input_->GetDataSize());
    }
    encoder_.reset();
    elapsedMs_ = 0;
    Scheduler::get().pause(this);
}

float SpeechRecorder::GetAudioLevel() const {
    return input_->GetAudioLevel();
}

void SpeechRecorder::Update(float seconds) {
    if (elapsedMs_ >= kLongestVoiceMs) Stop();
    if (!IsRecording()) return;
    elapsedMs_ += wholeMilliseconds(seconds);
    input_->Update(seconds);
    encodeCaptured();
}

void SpeechRecorder::encodeCaptured() {
    input_->RemoveData(EncodeAudioData(input_->GetData()));
}

std::size_t SpeechRecorder::EncodeAudioData(std::string_view pcm) {
    const std::size_t frameBytes = encoder_->frameBytes();
    std::size_t used = 0;
    for (; used + frameBytes <= pcm.size(); used += frameBytes) {
        const std::string_view frame = encoder_->encode(pcm.data() + used);
        if (stream_.size() + frame.size() > kLargestStream) {
            log("Speech data buffer overflow!!!");
            break;
        }
        stream_ += frame;
        log("speech data size = %d", static_cast<int>(stream_.size()));
    }
    return used;
}
