/*
 * Plays and records through SDL's audio queues, without an audio callback. Opening a format only
 * stores it; the device itself is opened by play() or record() and closed by stop() or the
 * destructor. The speaker pushes bytes into the queue and the microphone takes them out in blocks
 * of a fixed size.
 */
#include "Desktop/Host/SdlPcm.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "Platform/Base/Log.h"

using namespace platform;
using java::PcmFormat;

namespace desktop {
namespace {

constexpr int kSampleBits = 16;
constexpr int kCardSamples = 256;
// That is 640 samples of 16 bits, at 8000 samples a second on one channel.
constexpr int kBufferBytes = 1280;  // 80 ms of voice
constexpr int kQueuedBuffers = 6;

// What the speaker and the microphone have in common.
template <class Interface>
class SdlDevice : public Interface {
public:
    ~SdlDevice() override { release(); }

    bool open(PcmFormat format) override {
        format_ = format;
        return format.bitsPerSample == kSampleBits;
    }

    void stop() override { release(); }

protected:
    // Releasing first keeps a repeated start from leaking the previous device. Each successful
    // SDL_InitSubSystem() is matched by one SDL_QuitSubSystem(), either here when the device does
    // not open or later in release().
    bool start(bool captures) {
        release();
        SDL_AudioSpec wanted{};
        wanted.freq = format_.sampleRate;
        wanted.format = AUDIO_S16LSB;
        wanted.channels = static_cast<Uint8>(format_.channels);
        wanted.samples = kCardSamples;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            // With no place given for an obtained format, SDL converts between the card's format
            // and the wanted one.
            device_ = SDL_OpenAudioDevice(nullptr, captures, &wanted, nullptr, 0);
            if (!device_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        if (device_) {
            // SDL opens a device paused.
            SDL_PauseAudioDevice(device_, 0);
        } else {
            log("No %s: %s", captures ? "microphone" : "speaker", SDL_GetError());
        }
        return device_ != 0;
    }

    int queuedBytes() const { return device_ ? static_cast<int>(SDL_GetQueuedAudioSize(device_)) : 0; }

    SDL_AudioDeviceID device_ = 0;

private:
    void release() {
        if (!device_) return;
        // The handle is zeroed as it is closed, so that stop() followed by the destructor releases
        // just once.
        SDL_CloseAudioDevice(std::exchange(device_, 0));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    PcmFormat format_;
};

class Speaker : public SdlDevice<java::PcmOutput> {
public:
    bool play() override {
        if (!start(/*captures=*/false)) return false;
        flush();
        return true;
    }

    bool isPlaying() override { return queuedBytes() > 0; }
    void setVolume(float volume) override { volume_ = std::clamp(volume, 0.f, 1.f); }

    void resetQueueBuffer() override {
        waiting_.clear();
        if (device_) SDL_ClearQueuedAudio(device_);
    }

    std::optional<int> getEmptyQueueBuffer() override {
        // Bytes that wait for play() count too, so filling ahead is limited to the same 6 * 1280 =
        // 7680 bytes. At 7679 bytes one more buffer is still handed out.
        const bool isFull = queuedBytes() + std::ssize(waiting_) >= kQueuedBuffers * kBufferBytes;
        return isFull ? std::nullopt : std::optional(kBufferBytes);
    }

    void fillQueueBuffer(std::string_view bytes) override {
        waiting_ += bytes;
        if (device_) flush();
    }

private:
    // SDL_MixAudioFormat() adds the scaled samples to its target, so the target has to start as
    // silence. The volume is applied here, and a later setVolume() does not change what is already
    // queued.
    void flush() {
        const auto size = static_cast<Uint32>(waiting_.size());
        softened_.assign(size, '\0');
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(softened_.data()),
                           reinterpret_cast<Uint8*>(waiting_.data()), AUDIO_S16LSB, size,
                           static_cast<int>(volume_ * SDL_MIX_MAXVOLUME));
        SDL_QueueAudio(device_, softened_.data(), size);
        waiting_.clear();
    }

    float volume_ = 1;
    std::string waiting_;  // what was filled in before play()
    std::string softened_;
};

class Microphone : public SdlDevice<java::PcmInput> {
public:
    bool record() override { return start(/*captures=*/true); }

    bool getFullQueueBuffer(std::string& bytes) override {
        // A partial block stays in the queue for a later call, and `bytes` is left untouched.
        if (queuedBytes() < kBufferBytes) return false;
        bytes.resize(kBufferBytes);
        bytes.resize(SDL_DequeueAudio(device_, bytes.data(), kBufferBytes));
        return true;
    }
};

}  // namespace

std::unique_ptr<java::PcmOutput> makeSpeaker() {
    return std::make_unique<Speaker>();
}

std::unique_ptr<java::PcmInput> makeMicrophone() {
    return std::make_unique<Microphone>();
}

}  // namespace desktop
