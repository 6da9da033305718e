#include "Platform/Render/Image.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace platform {
namespace {

constexpr float kLongestSide = 8192;
constexpr float kMostPixels = 32e6f;
// Large enough for each band to be a block of its own, which gives its memory back when it goes.
constexpr std::size_t kBandBytes = 1 << 20;
constexpr std::string_view kPngStart = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kJpegStart = "\xFF\xD8";
constexpr std::string_view kJpegScan = "\xFF\xDA";
constexpr std::string_view kJpegEnd = "\xFF\xD9";

using SdlPixels = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::uint32_t bigEndian(std::string_view bytes, std::size_t offset, std::size_t length) {
    std::uint32_t value = 0;
    for (const unsigned char byte : bytes.substr(offset, length)) value = value << 8 | byte;
    return value;
}

Size sizeOf(std::uint32_t width, std::uint32_t height) {
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Walks the segments up to the one that starts a frame.
std::optional<Size> measureJpeg(std::string_view bytes) {
    for (std::size_t at = kJpegStart.size(); at + 9 <= bytes.size(); at += 2 + bigEndian(bytes, at + 2, 2)) {
        const std::uint32_t marker = bigEndian(bytes, at, 2);
        if (marker >= 0xFFC0 && marker <= 0xFFC2)
            return sizeOf(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
        if (marker < 0xFFC3) break;
    }
    return std::nullopt;
}

// The JPEG decoder fills in what is missing, so the end mark is the only sign that a file is whole.
bool isCutShort(std::string_view bytes) {
    return bytes.starts_with(kJpegStart) && bytes.find(kJpegEnd, bytes.rfind(kJpegScan)) == bytes.npos;
}

std::uint8_t scaled(int channel, int factor) {
    return static_cast<std::uint8_t>((channel * factor + 127) / 255);
}

// The mean of the pixels under a rectangle, each weighted by how much of it is covered.
Color meanUnder(const Image& image, Vec2 corner, float side) {
    const auto cover = [side](int pixel, float start) {
        return std::min(pixel + 1.0f, start + side) - std::max<float>(pixel, start);
    };
    std::array<float, 4> sum{};
    for (int y = std::max(static_cast<int>(corner.y), 0); y < image.height && y < corner.y + side; ++y) {
        for (int x = std::max(static_cast<int>(corner.x), 0); x < image.width && x < corner.x + side; ++x) {
            const Color pixel = image.at(x, y);
            const float weight = cover(x, corner.x) * cover(y, corner.y) / (side * side);
            sum = {sum[0] + pixel.r * weight, sum[1] + pixel.g * weight, sum[2] + pixel.b * weight,
                   sum[3] + pixel.a * weight};
        }
    }
    const auto channel = [&](int i) {
        return static_cast<std::uint8_t>(std::clamp(sum[i] + 0.5f, 0.0f, 255.0f));
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

bool isAcceptable(std::string_view bytes) {
    const auto size = Image::measure(bytes);
    return size && std::max(size->width, size->height) <= kLongestSide &&
           size->width * size->height <= kMostPixels && !isCutShort(bytes);
}

void multiplyByAlpha(Image& image) {
    for (Color& pixel : image.pixels) {
        if (pixel.a != kOpaque)
            pixel = {scaled(pixel.r, pixel.a), scaled(pixel.g, pixel.a), scaled(pixel.b, pixel.a), pixel.a};
    }
}

}  // namespace

// Reads a PNG row by row as 8-bit RGBA. libpng reports an error by a long jump, so the functions that set
// the jump's target hold nothing that needs destroying.
class PngReading {
public:
    explicit PngReading(std::string_view bytes)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &fail, &ignore)),
          info_(png_ ? png_create_info_struct(png_) : nullptr),
          bytes_(bytes) {
        if (info_) png_set_read_fn(png_, this, &readFrom);
    }
    ~PngReading() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;

    // False also for an interlaced file, whose rows do not come in order.
    bool begin() {
        if (!info_ || setjmp(png_jmpbuf(png_))) return false;
        png_read_info(png_, info_);
        if (png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE) return false;
        png_set_expand(png_);
        png_set_strip_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_add_alpha(png_, kOpaque, PNG_FILLER_AFTER);
        png_read_update_info(png_, info_);
        return png_get_rowbytes(png_, info_) == width() * sizeof(Color);
    }

    int width() const { return static_cast<int>(png_get_image_width(png_, info_)); }
    int height() const { return static_cast<int>(png_get_image_height(png_, info_)); }

    bool read(Image& band) {
        if (setjmp(png_jmpbuf(png_))) return false;
        for (int y = 0; y < band.height; ++y)
            png_read_row(png_, reinterpret_cast<png_bytep>(&band.at(0, y)), nullptr);
        return true;
    }

    // Up to the end mark, so that a file cut short after its last row is refused too.
    bool end() {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_read_end(png_, nullptr);
        return true;
    }

private:
    static void readFrom(png_structp png, png_bytep out, png_size_t length) {
        auto& reading = *static_cast<PngReading*>(png_get_io_ptr(png));
        if (length > reading.bytes_.size() - reading.at_) png_error(png, "cut short");
        std::memcpy(out, reading.bytes_.data() + reading.at_, length);
        reading.at_ += length;
    }
    [[noreturn]] static void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void ignore(png_structp, png_const_charp) {}

    png_structp png_;
    png_infop info_;
    std::string_view bytes_;
    std::size_t at_ = 0;
};

Image::Image(int width, int height, Color fill)
    : width(width), height(height), pixels(width * height, fill) {}

bool Image::isOpaque() const {
    return std::all_of(pixels.begin(), pixels.end(), [](Color pixel) { return pixel.a == kOpaque; });
}

std::optional<Size> Image::measure(std::string_view bytes) {
    if (bytes.starts_with(kJpegStart)) return measureJpeg(bytes);
    if (!bytes.starts_with(kPngStart) || bytes.size() < 24) return std::nullopt;
    return sizeOf(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
}

std::optional<Image> Image::decode(std::string_view bytes) {
    if (!isAcceptable(bytes)) return std::nullopt;
    [[maybe_unused]] static const int decoders =
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);  // once, for all threads
    SdlPixels decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1),
                      SDL_FreeSurface);
    if (decoded && decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        decoded.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!decoded || decoded->w < 1 || decoded->h < 1) return std::nullopt;

    Image image(decoded->w, decoded->h);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.at(0, y), static_cast<char*>(decoded->pixels) + y * decoded->pitch,
                    image.width * sizeof(Color));
    }
    multiplyByAlpha(image);
    return image;
}

ImageReader::ImageReader(std::string bytes) : bytes_(std::move(bytes)) {
    if (!isAcceptable(bytes_)) return;
    size_ = *Image::measure(bytes_);
    if (!std::string_view(bytes_).starts_with(kPngStart)) return;
    png_ = std::make_unique<PngReading>(bytes_);
    if (!png_->begin()) png_.reset();
}

ImageReader::~ImageReader() = default;

std::optional<Image> ImageReader::next() {
    const int rowsLeft = static_cast<int>(size_.height) - rowsRead_;
    if (rowsLeft <= 0) return std::nullopt;
    std::optional<Image> band;
    if (png_) {
        const int rowsABand = std::max<int>(1, kBandBytes / (png_->width() * sizeof(Color)));
        band.emplace(png_->width(), std::min(rowsABand, rowsLeft));
        if (!png_->read(*band) || (band->height == rowsLeft && !png_->end())) band.reset();
        if (band) multiplyByAlpha(*band);
    } else {
        band = Image::decode(bytes_);
    }
    rowsRead_ = band ? rowsRead_ + band->height : static_cast<int>(size_.height);
    return band;
}

bool Image::savePng(const std::string& path) const {
    const SdlPixels view(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels.data()), width, height, 32,
                                           width * sizeof(Color), SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    return view && IMG_SavePNG(view.get(), path.c_str()) == 0;
}

Image Image::maskedBy(const Image& mask) const {
    const float step =
        std::max(size().width / mask.width, size().height / mask.height);  // our pixels a mask pixel
    const Vec2 origin = (size() - mask.size() * step).center();
    Image result(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const int alpha = mask.at(x, y).a;
            if (alpha == 0) continue;
            const Color pixel =
                size() == mask.size() ? at(x, y) : meanUnder(*this, origin + Vec2{x * step, y * step}, step);
            result.at(x, y) = {scaled(pixel.r, alpha), scaled(pixel.g, alpha), scaled(pixel.b, alpha),
                               scaled(pixel.a, alpha)};
        }
    }
    return result;
}

}  // namespace platform
