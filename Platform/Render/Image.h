#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Geometry.h"

namespace platform {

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

    // The size that a PNG or JPEG file declares, without decoding it. The start of the file is enough.
    static std::optional<Size> measure(std::string_view bytes);
    // Takes PNG and JPEG from anywhere: nothing for what is damaged, cut short or unreasonably large.
    static std::optional<Image> decode(std::string_view bytes);

    bool savePng(const std::string& path) const;

    // This picture, fitted into the mask's size and centred, with the mask's alpha.
    Image maskedBy(const Image& mask) const;
};

class PngReading;

// Reads a picture a band of whole rows at a time, top band first, so that a large one need never be held
// whole beside what it is handed to. A PNG is decoded straight into the bands; a JPEG comes as one.
class ImageReader {
public:
    explicit ImageReader(std::string bytes);
    ~ImageReader();
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;

    // Empty when the bytes are no picture that decode() would take.
    Size size() const { return size_; }
    // Nothing once the last band has been read, or when the rest of the file is damaged.
    std::optional<Image> next();

private:
    std::string bytes_;
    std::unique_ptr<PngReading> png_;
    Size size_;
    int rowsRead_ = 0;
};

}  // namespace platform
