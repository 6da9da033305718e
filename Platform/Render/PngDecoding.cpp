#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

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
// Handed to the library, or what is missing of it, when the file ends at the end of a chunk past its pixel
// data or within its end chunk: a writer that stopped just short of it leaves it out.
constexpr std::string_view kEndChunk("\0\0\0\0IEND\xAE\x42\x60\x82", kChunkFrameBytes);

// The compressed stream is inflated here, where its blocks can be counted, and handed to the library as the
// same bytes stored, which it only copies. Each block costs the inflater the building of its codes, about a
// microsecond, whatever it yields: an encoder starts a new one after thousands of bytes at the least, and a
// file of 16 MB that starts one every 11 bytes, each yielding nothing, would take its decode over a second.
// This many take it 50 ms.
constexpr int kMostBlocks = 1 << 16;
// What the stream may yield past the rows of the picture before its end, which is inflated to find it.
constexpr std::size_t kMostBytesPastThePicture = 16 << 10;
constexpr std::size_t kLongestStoredBlock = 0xFFFF;
constexpr std::size_t kStoredBlockHeaderBytes = 5;  // its kind, then its length and that inverted
constexpr std::size_t kStreamHeaderBytes = 2;
constexpr std::size_t kStreamCheckBytes = 4;
constexpr unsigned char kStreamHeader[kStreamHeaderBytes] = {0x78, 0x01};  // deflate, a window of 32 KB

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

bool isCritical(std::string_view type) {
    return (type[0] & 0x20) == 0;  // an upper-case first letter
}

// Whether the chunk at that place, if it is whole, has the checksum of its type and data.
bool isIntact(std::string_view bytes, std::size_t at) {
    const std::size_t length = lengthAt(bytes, at);
    if (bytes.size() - at < kChunkFrameBytes + length) return true;  // cut short, which libpng refuses
    const auto* typeAndData = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
    const auto sum = crc32(crc32(0, nullptr, 0), typeAndData, static_cast<uInt>(4 + length));
    return sum == lengthAt(bytes, at + kChunkHeaderBytes + length);
}

// The bytes that the rows of the picture take as they are stored, each with its filter's byte, by the header
// chunk at the start: nothing for a side over the longest, which is refused before its rows are read.
std::optional<std::size_t> storedBytesOf(std::string_view bytes) {
    constexpr std::size_t kHeaderData = kSignatureBytes + kChunkHeaderBytes;
    constexpr std::size_t kHeaderLength = 13;
    if (bytes.size() < kHeaderData + kHeaderLength || bytes.substr(kSignatureBytes + 4, 4) != "IHDR")
        return std::nullopt;
    const std::size_t width = lengthAt(bytes, kHeaderData);
    const std::size_t height = lengthAt(bytes, kHeaderData + 4);
    const int depth = static_cast<unsigned char>(bytes[kHeaderData + 8]);
    const int colourType = static_cast<unsigned char>(bytes[kHeaderData + 9]);
    const bool interlaced = bytes[kHeaderData + 12] != 0;
    constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};  // by colour type
    if (width > Reading::kLongestSide || height > Reading::kLongestSide || colourType > 6)
        return std::nullopt;
    const std::size_t bitsAPixel = static_cast<std::size_t>(depth) * kChannels[colourType];
    const auto rowBytes = [&](std::size_t columns) { return 1 + (columns * bitsAPixel + 7) / 8; };
    if (!interlaced) return height * rowBytes(width);
    std::size_t stored = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        const std::size_t columns = PNG_PASS_COLS(width, pass);
        if (columns > 0) stored += PNG_PASS_ROWS(height, pass) * rowBytes(columns);
    }
    return stored;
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
        // Nor are the checksums of those worked out, as their contents are not used; those of the chunks
        // that the picture needs are checked here, as libpng is handed the pixel data stored anew.
        png_set_crc_action(png_, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        if (const auto stored = storedBytesOf(bytes_)) {
            stored_ = *stored;
            const std::size_t blocks = (stored_ + kLongestStoredBlock - 1) / kLongestStoredBlock;
            restoredLength_ =
                kStreamHeaderBytes + blocks * kStoredBlockHeaderBytes + stored_ + kStreamCheckBytes;
        }
    }
    ~PngDecoding() override {
        png_destroy_read_struct(&png_, &info_, nullptr);
        if (inflating_) inflateEnd(&stream_);
    }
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
        if (rawRowBytes_ * static_cast<std::size_t>(declared.height) > most || restoredLength_ == 0 ||
            !walkChunks(true) || inflateInit(&stream_) != Z_OK)
            return false;
        inflating_ = true;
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

    // Counts the chunks by their lengths, without reading them, checks those that the picture needs, and
    // notes where the pixel data starts: up to there when measuring, else to the end, noting where its data
    // lies and where it ends. As many may follow the pixels as precede them.
    bool walkChunks(bool wholeFile) {
        int before = 0;
        int data = 0;
        int after = 0;
        dataChunks_.clear();
        endOfData_ = 0;
        for (std::size_t at = kSignatureBytes; at <= bytes_.size();) {
            const std::string_view rest = bytes_.substr(at);
            if (wholeFile && data > 0 && kEndChunk.starts_with(rest)) {
                missingEnd_ = kEndChunk.substr(rest.size());
                if (endOfData_ == 0) endOfData_ = at;
                return true;
            }
            if (rest.size() < kChunkHeaderBytes) break;
            const std::string_view type = rest.substr(4, 4);
            const bool isData = type == "IDAT";
            if (isData) {
                if (data++ == 0) firstData_ = at;
                if (after == 0) dataChunks_.push_back(at);
            } else {
                ++(data == 0 ? before : after);
            }
            if (data > 0 && !isData && endOfData_ == 0) endOfData_ = at;
            if (data > kMostDataChunks || std::max(before, after) > Reading::kMostSegmentsBeforePixels ||
                (isCritical(type) && (wholeFile || !isData) && !isIntact(bytes_, at)))
                return false;
            if (type == "IEND") return true;
            if (data > 0 && !wholeFile) break;
            at += kChunkFrameBytes + lengthAt(bytes_, at);
        }
        // Cut short: the rows that its data holds come, and then it is refused.
        if (wholeFile && data > 0 && endOfData_ == 0) endOfData_ = bytes_.size();
        return true;
    }

    // Where the pixel data is handed to libpng: its first chunk is one of the same bytes stored, and the
    // chunks that follow its last come after it.
    std::size_t restoredStart() const { return firstData_ + kChunkHeaderBytes; }
    std::size_t restoredEnd() const {
        return restoredStart() + restoredLength_ + kChunkFrameBytes - kChunkHeaderBytes;
    }
    bool isRestoring() const { return firstData_ > 0 && restoredLength_ > 0; }

    // The bytes of the restored chunk from that place in it: its header, its stored blocks and the end of its
    // stream, which libpng is told not to check, as the inflater here checks the file's own.
    void restore(std::size_t at, png_bytep out, std::size_t length) {
        const std::size_t dataEnd = restoredStart() + restoredLength_ - kStreamCheckBytes;
        for (std::size_t end = at + length; at < end;) {
            std::size_t piece = 1;
            if (at < restoredStart()) {
                const std::size_t inHeader = at - firstData_;
                const std::string header = chunkHeader();
                piece = std::min(end, restoredStart()) - at;
                std::memcpy(out, header.data() + inHeader, piece);
            } else if (at >= dataEnd) {
                piece = end - at;
                std::memset(out, 0, piece);  // the check of the stream, and the chunk's CRC
            } else if (const std::size_t inStream = at - restoredStart(); inStream < kStreamHeaderBytes) {
                *out = kStreamHeader[inStream];
            } else {
                constexpr std::size_t kWholeBlock = kStoredBlockHeaderBytes + kLongestStoredBlock;
                const std::size_t block = (inStream - kStreamHeaderBytes) / kWholeBlock;
                const std::size_t inBlock = (inStream - kStreamHeaderBytes) % kWholeBlock;
                const std::size_t blockBytes =
                    std::min(kLongestStoredBlock, stored_ - block * kLongestStoredBlock);
                if (inBlock < kStoredBlockHeaderBytes) {
                    const bool last = (block + 1) * kLongestStoredBlock >= stored_;
                    const unsigned header[] = {last ? 1u : 0u, static_cast<unsigned>(blockBytes & 0xFF),
                                               static_cast<unsigned>(blockBytes >> 8),
                                               static_cast<unsigned>(~blockBytes & 0xFF),
                                               static_cast<unsigned>(~blockBytes >> 8 & 0xFF)};
                    *out = static_cast<png_byte>(header[inBlock]);
                } else {
                    piece = std::min(end - at, blockBytes - (inBlock - kStoredBlockHeaderBytes));
                    if (!inflateInto(out, piece)) png_error(png_, "the pixel data is refused");
                }
            }
            out += piece;
            at += piece;
        }
    }

    std::string chunkHeader() const {
        std::string header(kChunkHeaderBytes, '\0');
        png_save_uint_32(reinterpret_cast<png_bytep>(header.data()),
                         static_cast<png_uint_32>(restoredLength_));
        return header.replace(4, 4, "IDAT");
    }

    // Inflates the next bytes of the pixel data, counting its blocks; false for a stream that ends short of
    // them, is damaged or costs more than it may. Once they are all there, the stream is inflated to its end,
    // checksum and all, which must come within the pixel data and at most a little past them.
    bool inflateInto(png_bytep out, std::size_t length) {
        if (!inflateFor(out, length) || stream_.avail_out > 0) return false;
        inflated_ += length;
        if (inflated_ < stored_) return true;
        std::vector<Bytef> past(kMostBytesPastThePicture + 1);
        return inflateFor(past.data(), past.size()) && streamEnded_ && stream_.avail_out > 0;
    }

    // Until the output is full, the stream ends or its data runs out; false for a stream that is damaged or
    // costs more than it may, or when the decode must stop.
    bool inflateFor(Bytef* out, std::size_t length) {
        stream_.next_out = out;
        stream_.avail_out = static_cast<uInt>(length);
        while (stream_.avail_out > 0 && !streamEnded_) {
            if (mustStop()) return false;
            if (stream_.avail_in == 0) {
                if (nextDataChunk_ == dataChunks_.size()) return true;
                const std::size_t at = dataChunks_[nextDataChunk_++];
                const std::size_t start = at + kChunkHeaderBytes;
                stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes_.data() + start));
                stream_.avail_in = static_cast<uInt>(std::min(lengthAt(bytes_, at), bytes_.size() - start));
                continue;
            }
            const int result = inflate(&stream_, Z_BLOCK);
            if ((stream_.data_type & kAtBlockBoundary) != 0 && ++blocks_ > kMostBlocks) return false;
            streamEnded_ = result == Z_STREAM_END;
            if (result != Z_OK && !streamEnded_) return false;
        }
        return true;
    }

    // Before each row, and within it as the stream is inflated.
    void readStoredRow(Color* row) {
        if (mustStop()) png_error(png_, "stopped");
        png_read_row(png_, reinterpret_cast<png_bytep>(row), nullptr);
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

    // The file as libpng reads it: the pixel data restored, and the end chunk that it may lack.
    static void readFrom(png_structp png, png_bytep out, png_size_t length) {
        auto& self = *static_cast<PngDecoding*>(png_get_io_ptr(png));
        if (self.mustStop()) png_error(png, "stopped");
        std::size_t at = self.at_;
        self.at_ += length;
        if (self.isRestoring() && at + length > self.firstData_) {
            if (at < self.firstData_) {
                const std::size_t before = self.firstData_ - at;
                std::memcpy(out, self.bytes_.data() + at, before);
                out += before, at += before, length -= before;
            }
            if (at < self.restoredEnd()) {
                if (self.endOfData_ == 0 && at + length > self.restoredStart()) png_error(png, "unwalked");
                const std::size_t restored = std::min(length, self.restoredEnd() - at);
                self.restore(at, out, restored);
                out += restored, at += restored, length -= restored;
            }
            at = at - self.restoredEnd() + self.endOfData_;
        }
        const std::string_view end = self.missingEnd_;
        const std::size_t size = self.bytes_.size();
        if (length > size + end.size() - std::min(at, size + end.size())) png_error(png, "cut short");
        const std::size_t fromFile = at < size ? std::min(length, size - at) : 0;
        if (fromFile > 0) std::memcpy(out, self.bytes_.data() + at, fromFile);
        if (length > fromFile)
            std::memcpy(out + fromFile, end.data() + (at + fromFile - size), length - fromFile);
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

    // Set in what inflate() reports once it has come to the end of a block, or of the stream's header.
    static constexpr int kAtBlockBoundary = 128;

    std::string_view bytes_;
    std::size_t at_ = 0;           // of what libpng has read
    std::string_view missingEnd_;  // of the end chunk, which is read as if it followed
    std::size_t librarysBytes_ = 0;
    std::size_t librarysLimit_ = Reading::kWorkingBytes;
    png_structp png_;
    png_infop info_;
    std::size_t firstData_ = 0;            // where the first chunk of pixel data starts
    std::size_t endOfData_ = 0;            // and where the chunk after the last one starts
    std::vector<std::size_t> dataChunks_;  // where each starts
    std::size_t rawRowBytes_ = 0;
    bool interlaced_ = false;
    std::size_t stored_ = 0;          // the bytes of the rows, each with its filter's byte
    std::size_t restoredLength_ = 0;  // of the restored chunk's data; 0 for none
    z_stream stream_{};
    bool inflating_ = false;
    std::size_t nextDataChunk_ = 0;
    std::size_t inflated_ = 0;  // of the rows' bytes, handed on
    int blocks_ = 0;
    bool streamEnded_ = false;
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
