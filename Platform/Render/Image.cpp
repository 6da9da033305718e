#include "Platform/Render/Image.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <span>

// clang-format off
#include <cstdio>  // which the JPEG library's header needs first
#include <jpeglib.h>
// clang-format on

namespace platform {
namespace {

using SdlPixels = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Large enough for each band to be a block of its own, which gives its memory back when it goes.
constexpr std::size_t kBandBytes = 1 << 20;
constexpr int kMeasurableSide = 1'000'000;
constexpr std::string_view kPngStart = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kJpegStart = "\xFF\xD8\xFF";

// Chunks that do not change the pixels are skipped unread: nothing in them is inflated or kept.
constexpr png_byte kSkippedChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0"
    "sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";
constexpr int kSkippedChunkCount = sizeof(kSkippedChunks) / 5;
constexpr png_alloc_size_t kLargestChunk = 1 << 20;
constexpr png_uint_32 kMostKeptChunks = 32;

// A progressive JPEG may repeat its scans without end, and each goes over the whole picture.
constexpr int kMostScans = 100;
constexpr int kJpegEighths = 8;  // the JPEG decoder scales by a number of eighths

std::uint8_t scaled(int channel, int factor) {
    return static_cast<std::uint8_t>((channel * factor + 127) / 255);
}

void multiplyByAlpha(Color* pixels, std::size_t count) {
    for (Color& pixel : std::span(pixels, count)) {
        if (pixel.a != kOpaque)
            pixel = {scaled(pixel.r, pixel.a), scaled(pixel.g, pixel.a), scaled(pixel.b, pixel.a), pixel.a};
    }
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

}  // namespace

// One file's decoder, giving 8-bit RGBA rows top first. Both libraries report an error by a long jump, so the
// functions that set its target hold nothing that needs destroying, and every read past the end is an error.
class Decoding {
public:
    virtual ~Decoding() = default;

    // Null for anything but PNG and JPEG.
    static std::unique_ptr<Decoding> open(std::string_view bytes);

    // Refuses a side over the longest before any pixel memory is taken.
    virtual bool readHeader(int longestSide) = 0;
    // Where the format allows it, the rows come reduced as far as the longer side stays at least keptSide.
    virtual bool start(int keptSide) = 0;
    virtual bool readRow(Color* row) = 0;
    // Up to the end mark, so that a file cut short after its last row is refused too.
    virtual bool finish() = 0;

    Size declared;
    int width = 0;  // of the rows
    int height = 0;
};

namespace {

class PngDecoding final : public Decoding {
public:
    explicit PngDecoding(std::string_view bytes)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &fail, &ignore)),
          info_(png_ ? png_create_info_struct(png_) : nullptr),
          bytes_(bytes) {
        if (!info_) return;
        png_set_read_fn(png_, this, &readFrom);
        png_set_chunk_malloc_max(png_, kLargestChunk);
        png_set_chunk_cache_max(png_, kMostKeptChunks);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
    }
    ~PngDecoding() override { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngDecoding(const PngDecoding&) = delete;
    PngDecoding& operator=(const PngDecoding&) = delete;

    bool readHeader(int longestSide) override {
        if (!info_ || setjmp(png_jmpbuf(png_))) return false;
        png_set_user_limits(png_, longestSide, longestSide);
        png_read_info(png_, info_);
        declared = {static_cast<float>(png_get_image_width(png_, info_)),
                    static_cast<float>(png_get_image_height(png_, info_))};
        return true;
    }

    bool start(int) override {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_set_expand(png_);
        png_set_strip_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_add_alpha(png_, kOpaque, PNG_FILLER_AFTER);
        interlaced_ = png_set_interlace_handling(png_) > 1;
        png_read_update_info(png_, info_);
        width = static_cast<int>(declared.width);
        height = static_cast<int>(declared.height);
        return png_get_rowbytes(png_, info_) == width * sizeof(Color);
    }

    // The rows of an interlaced file come in passes over the whole picture, so it is decoded whole first.
    bool readRow(Color* row) override {
        if (setjmp(png_jmpbuf(png_))) return false;
        if (!interlaced_) {
            png_read_row(png_, reinterpret_cast<png_bytep>(row), nullptr);
            return true;
        }
        if (whole_.empty()) {
            whole_.resize(static_cast<std::size_t>(width) * height);
            rows_.resize(height);
            for (int y = 0; y < height; ++y) rows_[y] = reinterpret_cast<png_bytep>(&whole_[y * width]);
            png_read_image(png_, rows_.data());
        }
        std::memcpy(row, rows_[rowsGiven_++], width * sizeof(Color));
        return true;
    }

    bool finish() override {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_read_end(png_, nullptr);
        return true;
    }

private:
    static void readFrom(png_structp png, png_bytep out, png_size_t length) {
        auto& reading = *static_cast<PngDecoding*>(png_get_io_ptr(png));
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
    bool interlaced_ = false;
    std::vector<Color> whole_;
    std::vector<png_bytep> rows_;
    int rowsGiven_ = 0;
};

// The smallest number of eighths that keeps the longer side at least keptSide.
int eighthsToKeep(int longer, int keptSide) {
    if (keptSide <= 0) return kJpegEighths;
    for (int eighths = 1; eighths < kJpegEighths; ++eighths) {
        if ((longer * eighths + kJpegEighths - 1) / kJpegEighths >= keptSide) return eighths;
    }
    return kJpegEighths;
}

class JpegDecoding final : public Decoding {
public:
    explicit JpegDecoding(std::string_view bytes) {
        jpeg_.err = jpeg_std_error(&failure_.manager);
        failure_.manager.error_exit = &fail;
        failure_.manager.output_message = [](j_common_ptr) {};
        if (setjmp(failure_.jump)) return;
        jpeg_create_decompress(&jpeg_);
        created_ = true;
        source_ = {.next_input_byte = reinterpret_cast<const JOCTET*>(bytes.data()),
                   .bytes_in_buffer = bytes.size(),
                   .init_source = [](j_decompress_ptr) {},
                   .fill_input_buffer = &pastTheEnd,
                   .skip_input_data = &skip,
                   .resync_to_restart = &jpeg_resync_to_restart,
                   .term_source = [](j_decompress_ptr) {}};
        jpeg_.src = &source_;
        progress_.progress_monitor = &countScans;
        jpeg_.progress = &progress_;
    }
    ~JpegDecoding() override {
        if (created_) jpeg_destroy_decompress(&jpeg_);
    }
    JpegDecoding(const JpegDecoding&) = delete;
    JpegDecoding& operator=(const JpegDecoding&) = delete;

    bool readHeader(int longestSide) override {
        if (!created_ || setjmp(failure_.jump)) return false;
        if (jpeg_read_header(&jpeg_, TRUE) != JPEG_HEADER_OK) return false;
        declared = {static_cast<float>(jpeg_.image_width), static_cast<float>(jpeg_.image_height)};
        return std::max(jpeg_.image_width, jpeg_.image_height) <= static_cast<unsigned>(longestSide);
    }

    bool start(int keptSide) override {
        if (setjmp(failure_.jump)) return false;
        cmyk_ = jpeg_.num_components == 4;
        jpeg_.out_color_space = cmyk_ ? JCS_CMYK : JCS_EXT_RGBA;
        jpeg_.scale_num = eighthsToKeep(std::max(jpeg_.image_width, jpeg_.image_height), keptSide);
        jpeg_.scale_denom = kJpegEighths;
        jpeg_start_decompress(&jpeg_);
        width = static_cast<int>(jpeg_.output_width);
        height = static_cast<int>(jpeg_.output_height);
        return jpeg_.output_components == static_cast<int>(sizeof(Color));
    }

    bool readRow(Color* row) override {
        if (setjmp(failure_.jump)) return false;
        auto* samples = reinterpret_cast<JSAMPROW>(row);
        if (jpeg_read_scanlines(&jpeg_, &samples, 1) != 1) return false;
        if (cmyk_) fromInvertedCmyk(std::span(row, width));
        return true;
    }

    bool finish() override {
        if (setjmp(failure_.jump)) return false;
        return jpeg_finish_decompress(&jpeg_);
    }

private:
    struct Failure {
        jpeg_error_mgr manager;  // first, so that the library's pointer to it is one to the whole
        std::jmp_buf jump;
    };

    // As such files are written, each ink is stored inverted.
    static void fromInvertedCmyk(std::span<Color> row) {
        for (Color& pixel : row) {
            const int key = pixel.a;
            pixel = {scaled(pixel.r, key), scaled(pixel.g, key), scaled(pixel.b, key), kOpaque};
        }
    }

    [[noreturn]] static void fail(j_common_ptr jpeg) {
        std::longjmp(reinterpret_cast<Failure*>(jpeg->err)->jump, 1);
    }
    static boolean pastTheEnd(j_decompress_ptr jpeg) { fail(reinterpret_cast<j_common_ptr>(jpeg)); }
    static void skip(j_decompress_ptr jpeg, long count) {
        if (count <= 0) return;
        if (static_cast<unsigned long>(count) > jpeg->src->bytes_in_buffer)
            fail(reinterpret_cast<j_common_ptr>(jpeg));
        jpeg->src->next_input_byte += count;
        jpeg->src->bytes_in_buffer -= count;
    }
    static void countScans(j_common_ptr jpeg) {
        if (reinterpret_cast<j_decompress_ptr>(jpeg)->input_scan_number > kMostScans) fail(jpeg);
    }

    jpeg_decompress_struct jpeg_{};
    Failure failure_{};
    jpeg_source_mgr source_{};
    jpeg_progress_mgr progress_{};
    bool created_ = false;
    bool cmyk_ = false;
};

}  // namespace

std::unique_ptr<Decoding> Decoding::open(std::string_view bytes) {
    if (bytes.starts_with(kPngStart)) return std::make_unique<PngDecoding>(bytes);
    if (bytes.starts_with(kJpegStart)) return std::make_unique<JpegDecoding>(bytes);
    return nullptr;
}

Image::Image(int width, int height, Color fill)
    : width(width), height(height), pixels(width * height, fill) {}

bool Image::isOpaque() const {
    return std::all_of(pixels.begin(), pixels.end(), [](Color pixel) { return pixel.a == kOpaque; });
}

std::optional<Size> Image::measure(std::string_view bytes) {
    const auto decoding = Decoding::open(bytes);
    if (!decoding || !decoding->readHeader(kMeasurableSide)) return std::nullopt;
    return decoding->declared;
}

std::optional<Image> Image::decode(std::string_view bytes, Reading reading) {
    return ImageReader(std::string(bytes), reading).rest();
}

ImageReader::ImageReader(std::string bytes, Reading reading) : bytes_(std::move(bytes)) {
    decoding_ = Decoding::open(bytes_);
    if (!decoding_ || !decoding_->readHeader(Reading::kLongestSide) || !decoding_->start(reading.keptSide) ||
        decoding_->width < 1 || decoding_->height < 1) {
        decoding_.reset();
        return;
    }
    size_ = decoding_->declared;
    if (reading.keptSide > 0)
        factor_ = std::max(1, std::max(decoding_->width, decoding_->height) / reading.keptSide);
    sourceRow_.resize(decoding_->width);
}

ImageReader::~ImageReader() = default;

Size ImageReader::heldSize() const {
    if (!decoding_) return {};
    const auto held = [this](int side) { return static_cast<float>((side + factor_ - 1) / factor_); };
    return {held(decoding_->width), held(decoding_->height)};
}

std::optional<Image> ImageReader::next() {
    if (!decoding_) return std::nullopt;
    const int rowsABand = std::max<int>(1, kBandBytes / (heldSize().width * sizeof(Color)));
    return band(rowsABand);
}

std::optional<Image> ImageReader::rest() {
    return band(static_cast<int>(heldSize().height) - rowsRead_);
}

std::optional<Image> ImageReader::band(int rows) {
    if (!decoding_) return std::nullopt;
    const Size held = heldSize();
    const int rowsLeft = static_cast<int>(held.height) - rowsRead_;
    if (rowsLeft <= 0) return std::nullopt;
    Image band(static_cast<int>(held.width), std::min(rows, rowsLeft));
    bool whole = true;
    for (int y = 0; y < band.height && whole; ++y) whole = readRow(&band.at(0, y));
    rowsRead_ += band.height;
    if (whole && rowsRead_ == held.height) whole = decoding_->finish();
    if (whole) return band;
    rowsRead_ = static_cast<int>(held.height);
    return std::nullopt;
}

// Each pixel held is the mean of a square of the picture's, or of what is left of one at the edges.
bool ImageReader::readRow(Color* row) {
    const int width = decoding_->width;
    if (factor_ == 1) {
        if (!decoding_->readRow(row)) return false;
        multiplyByAlpha(row, width);
        return true;
    }
    const int heldWidth = static_cast<int>(heldSize().width);
    const int sourceRows = std::min(factor_, decoding_->height - sourceRowsRead_);
    sourceRowsRead_ += sourceRows;
    sums_.assign(heldWidth * sizeof(Color), 0);
    for (int y = 0; y < sourceRows; ++y) {
        if (!decoding_->readRow(sourceRow_.data())) return false;
        multiplyByAlpha(sourceRow_.data(), width);
        for (int x = 0; x < width; ++x) {
            const Color pixel = sourceRow_[x];
            std::uint32_t* sum = &sums_[x / factor_ * sizeof(Color)];
            sum[0] += pixel.r, sum[1] += pixel.g, sum[2] += pixel.b, sum[3] += pixel.a;
        }
    }
    for (int x = 0; x < heldWidth; ++x) {
        const std::uint32_t count = sourceRows * std::min(factor_, width - x * factor_);
        const std::uint32_t* sum = &sums_[x * sizeof(Color)];
        const auto mean = [count](std::uint32_t total) {
            return static_cast<std::uint8_t>((total + count / 2) / count);
        };
        row[x] = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
    }
    return true;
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
