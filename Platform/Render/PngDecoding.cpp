#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "Platform/Render/Decoding.h"
#include "Platform/Render/Reduction.h"

namespace platform {
namespace {

// Chunks that do not change the pixels are skipped unread: nothing in them is inflated or kept.
constexpr png_byte kSkippedChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0"
    "sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";
constexpr int kSkippedChunkCount = sizeof(kSkippedChunks) / 5;
constexpr png_alloc_size_t kLargestChunk = 1 << 20;
constexpr png_uint_32 kMostKeptChunks = 32;

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkHeaderBytes = 8;  // the length and the type, before the data
constexpr std::size_t kChunkFrameBytes = 12;  // and the CRC after it
// Of the pixel data, whose chunks are only read as the rows want them. A 16 MB file has more only with
// chunks of less than 256 bytes, which no encoder writes.
constexpr int kMostDataChunks = 1 << 16;
// The compressed stream still unread when the last row is wanted may hold that row, and beyond it a few
// bytes that end the stream; more than that is a stream that goes on past the picture, which would be
// inflated to check its end, at up to a thousand bytes for each.
constexpr std::size_t kStreamEndBytes = 16 << 10;
// The compressed data that may be read ahead of the rows that it yields: twice their stored bytes, and beyond
// them this many. An encoder's stream is never much longer than what it holds, and the library reads a few KB
// at a time; a stream of blocks that yield nothing would cost the inflater seconds before the first row.
constexpr std::size_t kReadAheadBytes = 64 << 10;
constexpr std::size_t kReadAheadFactor = 2;
// Read between two polls of whether the decode must stop.
constexpr std::size_t kBytesBetweenPolls = 4 << 10;
// Handed to the library, or what is missing of it, when the file ends at the end of a chunk past its pixel
// data or within its end chunk: a writer that stopped just short of it leaves it out.
constexpr std::string_view kEndChunk("\0\0\0\0IEND\xAE\x42\x60\x82", kChunkFrameBytes);

constexpr int kPasses = 7;  // of an interlaced file
// Of the pixels as they are stored, which are inflated and unfiltered at about 11 ns a byte at worst, beside
// some 10 ns a pixel to make RGBA of them and reduce them: as much as a 4096 x 4096 picture of 8-bit RGBA
// holds, as a photo saved as PNG is, which takes about 0.65 s at worst. Samples of 16 bits take more steps
// each, and so do the passes of an interlaced file, so that as many of their bytes would take up to 0.85 s:
// they may have less, which keeps the costliest of them under 0.6 s. No phone or editor writes a head in
// 16-bit colour or interlaced at such sizes.
constexpr std::size_t kMostStoredBytes = 64 << 20;
constexpr std::size_t kMostStoredBytesInterlaced = 48 << 20;
constexpr std::size_t kMostStoredBytesOf16Bits = 40 << 20;

std::size_t mostStoredBytes(int bitDepth, bool interlaced) {
    constexpr int kSixteen = 16;
    if (bitDepth == kSixteen) return kMostStoredBytesOf16Bits;
    return interlaced ? kMostStoredBytesInterlaced : kMostStoredBytes;
}

// A chunk's length, as the chunk header at that place gives it.
std::size_t lengthAt(std::string_view bytes, std::size_t at) {
    return png_get_uint_32(reinterpret_cast<png_const_bytep>(bytes.data() + at));
}

class PngDecoding final : public Decoding {
public:
    PngDecoding(std::string_view bytes, const Reading& reading)
        : Decoding(reading),
          bytes_(bytes),
          png_(png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, &fail, &ignore, this, &allocate,
                                        &release)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {
        if (!info_) return;
        png_set_read_fn(png_, this, &readFrom);
        png_set_chunk_malloc_max(png_, kLargestChunk);
        png_set_chunk_cache_max(png_, kMostKeptChunks);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
        // Nor are their checksums worked out, as their contents are not used.
        png_set_crc_action(png_, PNG_CRC_DEFAULT, PNG_CRC_QUIET_USE);
    }
    ~PngDecoding() override { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngDecoding(const PngDecoding&) = delete;
    PngDecoding& operator=(const PngDecoding&) = delete;

private:
    bool doReadHeader(int longestSide) override {
        if (!info_ || !walkChunks(false)) return false;
        if (setjmp(png_jmpbuf(png_))) return false;
        png_set_user_limits(png_, longestSide, longestSide);
        png_read_info(png_, info_);
        declared = {static_cast<float>(png_get_image_width(png_, info_)),
                    static_cast<float>(png_get_image_height(png_, info_))};
        rawRowBytes_ = png_get_rowbytes(png_, info_);
        return true;
    }

    bool doStart(int keptSide) override {
        // The passes of an interlaced file come as they are stored, and are reduced as they come.
        interlaced_ = png_get_interlace_type(png_, info_) == PNG_INTERLACE_ADAM7;
        const std::size_t most = mostStoredBytes(png_get_bit_depth(png_, info_), interlaced_);
        if (rawRowBytes_ * static_cast<std::size_t>(declared.height) > most || !walkChunks(true))
            return false;
        if (setjmp(png_jmpbuf(png_))) return false;
        png_set_expand(png_);
        png_set_strip_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_add_alpha(png_, kOpaque, PNG_FILLER_AFTER);
        png_read_update_info(png_, info_);
        const auto sourceWidth = static_cast<int>(declared.width);
        const auto sourceHeight = static_cast<int>(declared.height);
        if (png_get_rowbytes(png_, info_) != sourceWidth * sizeof(Color)) return false;
        const Reduction held(sourceWidth, sourceHeight, keptSide);
        width = held.width();
        height = held.height();
        const std::size_t ours = held.heldPixels() * sizeof(Color) +
                                 (interlaced_ ? WholeReduction::bytesFor(held) + sourceWidth * sizeof(Color)
                                              : RowReduction::bytesFor(held));
        if (ours + librarysBytes_ > Reading::kWorkingBytes) return false;
        librarysLimit_ = Reading::kWorkingBytes - ours;
        rowsLeft_ = interlaced_ ? passRows(sourceWidth, sourceHeight) : sourceHeight;
        if (interlaced_) {
            whole_.emplace(sourceWidth, sourceHeight, keptSide);
            sourceRow_.resize(sourceWidth);
        } else {
            rows_.emplace(sourceWidth, sourceHeight, keptSide);
        }
        return true;
    }

    bool doReadRow(Color* row) override {
        if (interlaced_) {
            if (heldRowsGiven_ == 0 && !readPasses()) return false;
            whole_->row(heldRowsGiven_++, row);
            return true;
        }
        return rows_->next(row, [this](Color* source) { return readSourceRow(source); });
    }

    bool doFinish() override {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_read_end(png_, nullptr);
        return true;
    }

    // Counts the chunks by their lengths, without reading them, and notes where the pixel data starts: up to
    // there when measuring, else to the end. As many may follow the pixels as precede them.
    bool walkChunks(bool wholeFile) {
        int before = 0;
        int data = 0;
        int after = 0;
        for (std::size_t at = kSignatureBytes; at <= bytes_.size();) {
            const std::string_view rest = bytes_.substr(at);
            if (wholeFile && data > 0 && kEndChunk.starts_with(rest)) {
                missingEnd_ = kEndChunk.substr(rest.size());
                return true;
            }
            if (rest.size() < kChunkHeaderBytes) break;
            const std::string_view type = rest.substr(4, 4);
            if (type == "IDAT" || type == "fdAT") {
                if (data++ == 0) firstData_ = at;
            } else {
                ++(data == 0 ? before : after);
            }
            if (data > kMostDataChunks || std::max(before, after) > Reading::kMostSegmentsBeforePixels)
                return false;
            if (type == "IEND") return true;
            if (data > 0 && !wholeFile) break;
            at += kChunkFrameBytes + lengthAt(bytes_, at);
        }
        return true;  // libpng refuses what is cut short
    }

    // What is left of the pixel data past what libpng has read.
    std::size_t unreadData() const {
        std::size_t left = 0;
        for (std::size_t at = firstData_; at + kChunkHeaderBytes <= bytes_.size();) {
            if (bytes_.substr(at + 4, 4) != "IDAT") break;
            const std::size_t start = at + kChunkHeaderBytes;
            const std::size_t end = std::min(start + lengthAt(bytes_, at), bytes_.size());
            if (end > at_) left += end - std::max(start, at_);
            at = end + kChunkFrameBytes - kChunkHeaderBytes;
        }
        return left;
    }

    static int passRows(int width, int height) {
        int rows = 0;
        for (int pass = 0; pass < kPasses; ++pass) {
            if (PNG_PASS_COLS(width, pass) > 0) rows += static_cast<int>(PNG_PASS_ROWS(height, pass));
        }
        return rows;
    }

    // Before the last row, which makes libpng inflate the rest of the stream.
    void readStoredRow(Color* row) {
        if (mustStop()) png_error(png_, "stopped");
        if (--rowsLeft_ == 0 && unreadData() > rawRowBytes_ + kStreamEndBytes)
            png_error(png_, "the stream goes on past the picture");
        // With the filter's byte; a row of a pass of an interlaced file holds less.
        storedBytesAsked_ += rawRowBytes_ + 1;
        readingRows_ = true;
        png_read_row(png_, reinterpret_cast<png_bytep>(row), nullptr);
        readingRows_ = false;
    }

    bool readSourceRow(Color* row) {
        if (setjmp(png_jmpbuf(png_))) return false;
        readStoredRow(row);
        return true;
    }

    bool readPasses() {
        if (setjmp(png_jmpbuf(png_))) return false;
        const auto sourceWidth = static_cast<png_uint_32>(declared.width);
        const auto sourceHeight = static_cast<png_uint_32>(declared.height);
        for (int pass = 0; pass < kPasses; ++pass) {
            const auto columns = static_cast<int>(PNG_PASS_COLS(sourceWidth, pass));
            if (columns == 0) continue;
            for (png_uint_32 y = 0; y < PNG_PASS_ROWS(sourceHeight, pass); ++y) {
                readStoredRow(sourceRow_.data());
                whole_->add(static_cast<int>(PNG_ROW_FROM_PASS_ROW(y, pass)), PNG_PASS_START_COL(pass),
                            1 << PNG_PASS_COL_SHIFT(pass), sourceRow_.data(), columns);
            }
        }
        return true;
    }

    static void readFrom(png_structp png, png_bytep out, png_size_t length) {
        auto& self = *static_cast<PngDecoding*>(png_get_io_ptr(png));
        if (self.at_ >= self.nextPollAt_) {
            self.nextPollAt_ = self.at_ + kBytesBetweenPolls;
            if (self.mustStop()) png_error(png, "stopped");
        }
        if (self.readingRows_ &&
            self.at_ - self.firstData_ > kReadAheadBytes + kReadAheadFactor * self.storedBytesAsked_)
            png_error(png, "the stream yields too little");
        const std::string_view end = self.missingEnd_;
        const std::size_t size = self.bytes_.size();
        if (length > size + end.size() - self.at_) png_error(png, "cut short");
        const std::size_t fromFile = self.at_ < size ? std::min(length, size - self.at_) : 0;
        if (fromFile > 0) std::memcpy(out, self.bytes_.data() + self.at_, fromFile);
        if (length > fromFile)
            std::memcpy(out + fromFile, end.data() + (self.at_ + fromFile - size), length - fromFile);
        self.at_ += length;
    }

    // libpng's own memory is counted, and refused past what the working memory leaves it. Each block keeps
    // its size before it.
    static png_voidp allocate(png_structp png, png_alloc_size_t size) {
        auto& self = *static_cast<PngDecoding*>(png_get_mem_ptr(png));
        if (size > self.librarysLimit_ - self.librarysBytes_) return nullptr;
        auto* block = static_cast<std::max_align_t*>(std::malloc(sizeof(std::max_align_t) + size));
        if (!block) return nullptr;
        *reinterpret_cast<png_alloc_size_t*>(block) = size;
        self.librarysBytes_ += size;
        return block + 1;
    }
    static void release(png_structp png, png_voidp pointer) {
        if (!pointer) return;
        auto& self = *static_cast<PngDecoding*>(png_get_mem_ptr(png));
        auto* block = static_cast<std::max_align_t*>(pointer) - 1;
        self.librarysBytes_ -= *reinterpret_cast<png_alloc_size_t*>(block);
        std::free(block);
    }

    [[noreturn]] static void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void ignore(png_structp, png_const_charp) {}

    std::string_view bytes_;
    std::size_t at_ = 0;
    std::size_t nextPollAt_ = 0;
    std::string_view missingEnd_;  // of the end chunk, which is read as if it followed
    bool readingRows_ = false;
    std::size_t storedBytesAsked_ = 0;  // of the rows asked for so far
    std::size_t librarysBytes_ = 0;
    std::size_t librarysLimit_ = Reading::kWorkingBytes;
    png_structp png_;
    png_infop info_;
    std::size_t firstData_ = 0;
    std::size_t rawRowBytes_ = 0;
    bool interlaced_ = false;
    int rowsLeft_ = 0;  // of those stored
    std::optional<RowReduction> rows_;
    std::optional<WholeReduction> whole_;
    std::vector<Color> sourceRow_;
    int heldRowsGiven_ = 0;
};

}  // namespace

std::unique_ptr<Decoding> openPng(std::string_view bytes, const Reading& reading) {
    return std::make_unique<PngDecoding>(bytes, reading);
}

}  // namespace platform
