#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::java {

struct PcmFormat {
    int channels = 1;
    int bitsPerSample = 16;
    int sampleRate = 8000;

    int bytesPerSecond() const { return channels * bitsPerSample / 8 * sampleRate; }
};

// The speaker, fed every frame through a short queue of buffers.
class PcmOutput {
public:
    virtual ~PcmOutput() = default;

    virtual bool open(PcmFormat format) = 0;
    virtual bool play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() = 0;  // false once all that was queued has been played, or after stop()
    virtual void setVolume(float volume) = 0;  // 0 to 1
    virtual void resetQueueBuffer() = 0;       // drops what is queued

    // The capacity in bytes of a free buffer; nothing while all are queued. The buffer stays free until
    // fillQueueBuffer() is called.
    virtual std::optional<int> getEmptyQueueBuffer() = 0;

    // Copies at most that capacity into the buffer just offered, and queues it.
    virtual void fillQueueBuffer(std::string_view bytes) = 0;
};

// The microphone, emptied every frame.
class PcmInput {
public:
    virtual ~PcmInput() = default;

    virtual bool open(PcmFormat format) = 0;
    virtual bool record() = 0;  // false without a microphone
    virtual void stop() = 0;

    // Replaces `bytes` with the oldest filled buffer and gives that buffer back; false when none is waiting.
    virtual bool getFullQueueBuffer(std::string& bytes) = 0;
};

}  // namespace platform::java
