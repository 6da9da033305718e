#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>

#include "Platform/Render/Image.h"

namespace platform {

// One file's decoder, giving its rows top first at the held size, with the colours multiplied by alpha. Both
// libraries report an error by a long jump, so the functions that set its target hold nothing that needs
// destroying, and every read past the end is an error.
class Decoding {
public:
    virtual ~Decoding() = default;

    // Null for anything but PNG and JPEG.
    static std::unique_ptr<Decoding> open(std::string_view bytes, const Reading& reading);

    // Each of these counts the time that it takes against the decode's time, and only that: what its thread
    // does between them is not the decode's.

    // Refuses a side over the longest, and too many chunks or segments before the pixels, before any pixel
    // memory is taken.
    bool readHeader(int longestSide) {
        return timed([&] { return doReadHeader(longestSide); });
    }
    // Refuses what cannot be decoded within the working memory at the held size that keptSide gives.
    bool start(int keptSide) {
        return timed([&] { return doStart(keptSide); });
    }
    bool readRow(Color* row) {
        return timed([&] { return doReadRow(row); });
    }
    // Up to the end mark, so that a file cut short after its last row is refused too.
    bool finish() {
        return timed([&] { return doFinish(); });
    }

    Size declared;
    int width = 0;  // of the rows
    int height = 0;

protected:
    explicit Decoding(const Reading& reading) : abandoned_(reading.abandoned), mostTime_(reading.mostTime) {}
    // Asked where the libraries want more of the file, and between rows and scans: true once the decode has
    // been abandoned or has used up its time.
    bool mustStop();

private:
    using Clock = std::chrono::steady_clock;

    // The libraries' long jumps end within these, never past them.
    virtual bool doReadHeader(int longestSide) = 0;
    virtual bool doStart(int keptSide) = 0;
    virtual bool doReadRow(Color* row) = 0;
    virtual bool doFinish() = 0;

    template <typename Call>
    bool timed(Call call) {
        enter();
        const bool done = call();
        leave();
        return done;
    }
    bool isTimed() const { return mostTime_ != Reading::kUntimed; }
    void enter();
    void leave();

    const std::atomic<bool>* abandoned_;
    std::chrono::nanoseconds mostTime_;
    // The thread's own time that the decode's calls have taken, read when each starts and ends and, within
    // one, at most once a millisecond, as reading it is a call into the system.
    std::chrono::nanoseconds spent_{0};
    bool inside_ = false;  // one of the calls
    std::chrono::nanoseconds threadTimeRead_{0};
    Clock::time_point nextReading_;
};

std::unique_ptr<Decoding> openPng(std::string_view bytes, const Reading& reading);
std::unique_ptr<Decoding> openJpeg(std::string_view bytes, const Reading& reading);

}  // namespace platform
