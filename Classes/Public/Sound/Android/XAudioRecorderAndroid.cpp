#include "Classes/Public/Sound/Android/XAudioRecorderAndroid.h"

#include <cstdint>
#include <utility>

#include "Platform/Base/Log.h"
#include "Platform/Java/JavaSide.h"

using namespace platform;

namespace {

constexpr std::size_t kBufferBytes = 655360;  // about 41 seconds

// Mean squares of single bytes, not of samples: where the level starts, and how much more makes it 1.
constexpr float kQuietMeanSquare = 2600;
constexpr float kMeanSquareRange = 2400;

}  // namespace

std::unique_ptr<XAudioRecorder> XAudioRecorder::CreateRecorder() {
    return std::make_unique<XAudioRecorderAndroid>();
}

XAudioRecorderAndroid::XAudioRecorderAndroid()
    : XAudioRecorder(kBufferBytes), device_(java::side().makePcmInput()) {}

float XAudioRecorderAndroid::CalculateAudioLevel(std::string_view bytes) {
    if (bytes.empty()) return 0;
    std::int64_t sum = 0;
    for (const signed char byte : bytes) sum += byte * byte;
    const float meanSquare = static_cast<float>(sum) / static_cast<float>(bytes.size());
    const float level = std::max((meanSquare - kQuietMeanSquare) / kMeanSquareRange, 0.0f);
    log("XAudioRecorderAndroid::CalculateAudioLevel m_audioLevel = %f", level);
    return level;
}

bool XAudioRecorderAndroid::Open(XAudioFormat format) {
    return device_ && device_->open(format);
}

bool XAudioRecorderAndroid::Record() {
    if (recording_ || !device_) return false;
    clear();
    level_ = 0;
    recording_ = device_->record();
    return recording_;
}

void XAudioRecorderAndroid::Stop() {
    if (std::exchange(recording_, false)) device_->stop();
}

void XAudioRecorderAndroid::Update(float) {
    while (recording_ && device_->getFullQueueBuffer(captured_)) {
        append(captured_);
        level_ = CalculateAudioLevel(captured_);
        log("Get a full buffer with %d bytes", static_cast<int>(captured_.size()));
    }
}
