/*
 * Reads pictures through a Decoding, a band of rows at a time, and saves them as PNG. An
 * ImageReader opens and starts its decoder once, in the constructor; next() and rest() then share
 * band() and the position rowsRead_, so calls to them can be mixed. Decoding a whole picture is
 * rest() on a fresh reader.
 */
#include "Platform/Render/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "Platform/Render/Decoding.h"

namespace platform {
namespace {

using SdlPixels = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Large enough for each band to be a block of its own, which gives its memory back when it goes.
constexpr std::size_t kBandBytes = 1 << 20;
constexpr int kMeasurableSide = 1'000'000;

}  // namespace

Image::Image(int width, int height, Color fill)
    : width(width), height(height), pixels(width * height, fill) {}

bool Image::isOpaque() const {
    // True for an image without pixels.
    return std::all_of(pixels.begin(), pixels.end(), [](Color pixel) { return pixel.a == kOpaque; });
}

std::optional<Size> Image::measure(std::string_view bytes) {
    const auto decoding = Decoding::open(bytes, {});
    // A looser limit than the reader's: a picture 5000 wide is measured here, though decode()
    // refuses it.
    if (!decoding || !decoding->readHeader(kMeasurableSide)) return std::nullopt;
    return decoding->declared;
}

std::optional<Image> Image::decode(std::string_view bytes, Reading reading) {
    return ImageReader(std::string(bytes), reading).rest();
}

ImageReader::ImageReader(std::string bytes, Reading reading) : bytes_(std::move(bytes)) {
    // Opened on the member, as the JPEG decoder keeps only a view of the bytes.
    decoding_ = Decoding::open(bytes_, reading);
    if (!decoding_ || !decoding_->readHeader(Reading::kLongestSide) || !decoding_->start(reading.keptSide) ||
        decoding_->width < 1 || decoding_->height < 1) {
        decoding_.reset();
        return;
    }
    size_ = decoding_->declared;
}

// Defined where Decoding is complete, which the unique_ptr needs to delete it.
ImageReader::~ImageReader() = default;

Size ImageReader::heldSize() const {
    if (!decoding_) return {};
    return {static_cast<float>(decoding_->width), static_cast<float>(decoding_->height)};
}

std::optional<Image> ImageReader::next() {
    if (!decoding_) return std::nullopt;
    // At 4 bytes a pixel, a row 4096 wide takes 16 KiB, so a band has 64 rows.
    const int rowsABand = std::max<int>(1, kBandBytes / (decoding_->width * sizeof(Color)));
    return band(rowsABand);
}

std::optional<Image> ImageReader::rest() {
    return band(static_cast<int>(heldSize().height) - rowsRead_);
}

std::optional<Image> ImageReader::band(int rows) {
    if (!decoding_) return std::nullopt;
    const int rowsLeft = decoding_->height - rowsRead_;
    if (rowsLeft <= 0) return std::nullopt;
    Image band(decoding_->width, std::min(rows, rowsLeft));
    bool whole = true;
    for (int y = 0; y < band.height && whole; ++y) whole = decoding_->readRow(&band.at(0, y));
    rowsRead_ += band.height;
    // A failure here loses the last band, though earlier ones were already handed out.
    if (whole && rowsRead_ == decoding_->height) whole = decoding_->finish();
    if (whole) return band;
    // Counts the rest as read, so that later calls give nothing instead of going on with a failed
    // decoder.
    rowsRead_ = decoding_->height;
    return std::nullopt;
}

bool Image::savePng(const std::string& path) const {
    // The surface borrows the pixels without copying them.
    const SdlPixels view(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels.data()), width, height, 32,
                                           width * sizeof(Color), SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    return view && IMG_SavePNG(view.get(), path.c_str()) == 0;
}

}  // namespace platform
