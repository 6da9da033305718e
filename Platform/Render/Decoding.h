#pragma once

#include <atomic>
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
    static std::unique_ptr<Decoding> open(std::string_view bytes, const std::atomic<bool>* abandoned);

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
    explicit Decoding(const std::atomic<bool>* abandoned) : abandoned_(abandoned) {}
    bool abandoned() const { return abandoned_ && abandoned_->load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>* abandoned_;
};

std::unique_ptr<Decoding> openPng(std::string_view bytes, const std::atomic<bool>* abandoned);
std::unique_ptr<Decoding> openJpeg(std::string_view bytes, const std::atomic<bool>* abandoned);

}  // namespace platform
