#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Geometry.h"

namespace platform {

// At what size a picture is held.
struct Reading {
    // A picture that is larger on either side is refused: none of ours is, and one from outside may lie.
    static constexpr int kLongestSide = 4096;
    static bool allows(Size declared) { return std::max(declared.width, declared.height) <= kLongestSide; }

    // Above 0, the picture is reduced by a whole factor for as long as its longer side stays at least this.
    int keptSide = 0;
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

    // The size that a PNG or JPEG file declares, read by its decoder without decoding the pixels.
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
// whole beside what it is handed to. Only an interlaced PNG is decoded whole first.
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
    bool readRow(Color* row);

    std::string bytes_;
    std::unique_ptr<Decoding> decoding_;
    Size size_;
    int factor_ = 1;    // each pixel held is the mean of this many squared
    int rowsRead_ = 0;  // of the bands
    int sourceRowsRead_ = 0;
    std::vector<Color> sourceRow_;
    std::vector<std::uint32_t> sums_;
};

}  // namespace platform
