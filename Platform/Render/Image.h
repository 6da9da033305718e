#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Geometry.h"

namespace platform {

// At what size a picture is held, and the bounds of one decode.
struct Reading {
    // A picture that is larger on either side is refused: none of ours is, and one from outside may lie.
    static constexpr int kLongestSide = 4096;
    static bool allows(Size declared) { return std::max(declared.width, declared.height) <= kLongestSide; }

    // The most memory that one decode holds, in bytes: the libraries' own (a progressive JPEG's coefficients
    // among it), the rows and sums of the reduction, an interlaced PNG's passes, and the whole held picture,
    // which rest() hands over. A picture that needs more is refused.
    static constexpr std::size_t kWorkingBytes = 32 << 20;
    // Chunks of a PNG, or segments of a JPEG, that may come before its pixels; a file with more is refused.
    // Real pictures have a few dozen, and measuring one with this many takes well under a millisecond.
    static constexpr int kMostSegmentsBeforePixels = 256;

    // Above 0, a picture whose longer side is longer than this is reduced to this on its longer side, and in
    // proportion on the other.
    int keptSide = 0;
    // Null for never. Polled where the libraries read more of the file, and between rows, scans and passes:
    // once it is true, the decode stops within milliseconds and gives nothing, as for a refused picture. That
    // says nothing of the file, which the one who set it knows not to take for a bad one.
    const std::atomic<bool>* abandoned = nullptr;

#if defined(__SANITIZE_ADDRESS__)
    // In the checked build only the decoders' own code is instrumented, and the libraries, which do most of
    // the work, are not: the costliest pictures that are shown take up to 1.4 times as long there.
    static constexpr int kSlownessPercent = 150;
#else
    static constexpr int kSlownessPercent = 100;
#endif
    // Which pictures are taken is decided by the work that each decode counts as it goes, the same on any
    // machine and at any load: the bytes of the rows as they are stored and the blocks of their stream in a
    // PNG, the scans of a JPEG and the blocks and coefficients that they go over. Within those counts the
    // costliest pictures that are shown take up to about 0.9 s of the thread's own time on an idle machine.
    // Beyond them, as a net for whatever in a file costs the libraries time that no count sees, a decode that
    // takes more of its thread's own time than this within its own calls, counted at the same places as the
    // abandon flag is polled, stops and refuses the picture: more than three times as long, so that a busy
    // machine, which lengthens the thread's time of the same work, refuses none of those that are shown.
    static constexpr std::chrono::milliseconds kMostTime{3000 * kSlownessPercent / 100};
    // For the game's own art, which is trusted: it takes the time that it needs.
    static constexpr std::chrono::nanoseconds kUntimed = std::chrono::nanoseconds::max();
    std::chrono::nanoseconds mostTime = kMostTime;
};

// Pixels in memory, top row first, with the colours already multiplied by alpha. Any thread may use one.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Image() = default;
    Image(int width, int height, Color fill = {0, 0, 0, 0});

    Color& at(int x, int y) { return pixels[y * width + x]; }
    Color at(int x, int y) const { return pixels[y * width + x]; }
    Size size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    bool isOpaque() const;

    // The size that a PNG or JPEG file declares, read by its decoder without decoding the pixels; nothing
    // for more chunks or segments before the pixels than a file may have.
    static std::optional<Size> measure(std::string_view bytes);
    // PNG and JPEG alone, told apart by their signatures: nothing for any other content, and for what is
    // damaged, cut short or larger than the limit.
    static std::optional<Image> decode(std::string_view bytes, Reading reading = {});

    bool savePng(const std::string& path) const;

    // This picture, fitted into the mask's size and centred, with the mask's alpha.
    Image maskedBy(const Image& mask) const;
};

class Decoding;

// Reads a picture a band of whole rows at a time, top band first, so that a large one need never be held
// whole beside what it is handed to. Only an interlaced PNG is decoded whole first, at the held size.
class ImageReader {
public:
    explicit ImageReader(std::string bytes, Reading reading = {});
    ~ImageReader();
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;

    // As the file declares it; empty when the bytes are no picture that decode() would take.
    Size size() const { return size_; }
    // Of the bands, which is smaller than size() when the picture is reduced.
    Size heldSize() const;
    // Nothing once the last band has been read, or when the rest of the file is damaged.
    std::optional<Image> next();
    // All the rows that are left, as one band.
    std::optional<Image> rest();

private:
    std::optional<Image> band(int rows);

    std::string bytes_;
    std::unique_ptr<Decoding> decoding_;
    Size size_;
    int rowsRead_ = 0;  // of the bands
};

}  // namespace platform
