/*
 * Feeds sound from a provider into the Java side's PCM output. Play() fills the queue before the
 * device starts, Update() then refills the buffers that have come free, and Stop() ends with the
 * provider's OnPlaybackEnded(). A provider is set only when there is a device, so Update() tests
 * the provider alone.
 */
#include "Classes/Public/Sound/Android/XAudioPlayerAndroid.h"

#include <utility>

#include "Platform/Base/Log.h"
#include "Platform/Java/JavaSide.h"

using namespace platform;

namespace {

constexpr std::size_t kTransferBytes = 16384;

}  // namespace

std::unique_ptr<XAudioPlayer> XAudioPlayer::CreatePlayer() {
    return std::make_unique<XAudioPlayerAndroid>();
}

XAudioPlayerAndroid::XAudioPlayerAndroid()
    : device_(java::side().makePcmOutput()), transfer_(kTransferBytes, '\0') {}

void XAudioPlayerAndroid::SetAndroidVolume(float volume) {
    java::side().setSystemVolume(volume);
}

bool XAudioPlayerAndroid::Open(XAudioFormat format) {
    return device_ && device_->open(format);
}

bool XAudioPlayerAndroid::Play(XAudioPlayerDataProvider* provider) {
    if (playing_ || !device_) return false;
    log("XAudioPlayerAndroid::Play begin");
    provider_ = provider;
    device_->resetQueueBuffer();
    // playing_ is still false here, so a provider with no data yet cannot set off Stop().
    Update(0);
    playing_ = device_->play();
    if (!playing_) provider_ = nullptr;
    log("objAudioPlayer result = %d", playing_);
    log("XAudioPlayerAndroid::Play end");
    return playing_;
}

void XAudioPlayerAndroid::Stop() {
    // Clearing both members before the callback makes a second Stop() do nothing and lets the
    // callback call Play() again.
    if (!std::exchange(playing_, false)) return;
    device_->stop();
    if (auto* provider = std::exchange(provider_, nullptr)) provider->OnPlaybackEnded();
}

void XAudioPlayerAndroid::SetVolume(float volume) {
    if (device_) device_->setVolume(volume);
}

void XAudioPlayerAndroid::Update(float) {
    if (!provider_) return;
    while (const auto capacity = device_->getEmptyQueueBuffer()) {
        makeRoomFor(*capacity);
        const int count = provider_->GetAudioData(transfer_.data(), *capacity);
        if (count <= 0) {
            // The provider has no more to give, but queued buffers may still be sounding; playback
            // ends once the device has stopped.
            if (playing_ && !device_->isPlaying()) Stop();
            return;
        }
        device_->fillQueueBuffer(std::string_view(transfer_).substr(0, count));
    }
}

void XAudioPlayerAndroid::makeRoomFor(int capacity) {
    const int room = static_cast<int>(transfer_.size());
    if (capacity <= room) return;
    expect(false,
           format("XAudioPlayerAndroid::queue buffer need %d, but current buffer is only %d.", capacity, room)
               .c_str());
    transfer_.resize(capacity);
}
