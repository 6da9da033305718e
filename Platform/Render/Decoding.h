#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>
#include <thread>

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

    // Refuses a side over the longest, and too many chunks or segments before the pixels, before any pixel
    // memory is taken.
    virtual bool readHeader(int longestSide) = 0;
    // Refuses what cannot be decoded within the working memory at the held size that keptSide gives.
    virtual bool start(int keptSide) = 0;
    virtual bool readRow(Color* row) = 0;
    // Up to the end mark, so that a file cut short after its last row is refused too.
    virtual bool finish() = 0;

    Size declared;
    int width = 0;  // of the rows
    int height = 0;

protected:
    explicit Decoding(const Reading& reading) : abandoned_(reading.abandoned), mostTime_(reading.mostTime) {
        mustStop();  // from which the time counts
    }
    // Asked where the libraries want more of the file, and between rows and scans: true once the decode has
    // been abandoned or has used up its time.
    bool mustStop();

private:
    using Clock = std::chrono::steady_clock;

    const std::atomic<bool>* abandoned_;
    std::chrono::nanoseconds mostTime_;
    // The thread's own time that the decode has taken, read at most once a millisecond, as reading it is a
    // call into the system. Only what passes on one thread between two readings counts, so a decode may move
    // from one thread to another.
    std::chrono::nanoseconds spent_{0};
    std::chrono::nanoseconds threadTimeRead_{0};
    std::thread::id threadRead_;
    Clock::time_point nextReading_;
};

std::unique_ptr<Decoding> openPng(std::string_view bytes, const Reading& reading);
std::unique_ptr<Decoding> openJpeg(std::string_view bytes, const Reading& reading);

}  // namespace platform
