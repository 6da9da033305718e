#pragma once

#include "Classes/Public/Sound/XAudioRecorder.h"

// Input from the queue buffers of the Java side's recorder. Where that is missing, nothing starts.
class XAudioRecorderAndroid final : public XAudioRecorder {
public:
    XAudioRecorderAndroid();

    static float CalculateAudioLevel(std::string_view bytes);

    bool Open(XAudioFormat format) override;
    bool Record() override;
    void Stop() override;  // what the Java side has not handed over by now is lost
    float GetAudioLevel() const override { return recording_ ? level_ : 0; }
    void Update(float seconds) override;

private:
    std::unique_ptr<platform::java::PcmInput> device_;
    bool recording_ = false;
    float level_ = 0;
    std::string captured_;
};
