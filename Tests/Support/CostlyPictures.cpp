// Pictures that cost a decoder as much as a download of at most 16 MB can, made here rather than stored.

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

// clang-format off
#include <jpeglib.h>
// clang-format on

#include "Tests/Support/Pictures.h"

namespace test::pictures {
namespace {

constexpr std::size_t kMebibyte = 1 << 20;
constexpr std::size_t kIdatBytes = kMebibyte;  // of each IDAT chunk, as encoders split their data

constexpr int kLargest = 4096;    // the longest side that a picture from outside may have
constexpr int kLargest16 = 3238;  // of a square of 16-bit grey and alpha, whose stored pixels take 40 MB
// Bytes that look random, the same in every run.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15u + 1) {}
    std::uint8_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint8_t>(state_ >> 32);
    }

private:
    std::uint64_t state_;
};

// Rows of noise of that many bytes, each row its own.
auto noiseRows(std::size_t bytes, int amplitude = 256) {
    return [bytes, amplitude](int y, std::uint8_t* row) {
        Noise noise(y);
        for (std::size_t i = 0; i < bytes; ++i) row[i] = static_cast<std::uint8_t>(noise.next() % amplitude);
    };
}

// Rows of one value each, which compress to almost nothing.
auto flatRows(std::size_t bytes) {
    return [bytes](int y, std::uint8_t* row) { std::memset(row, y / 16, bytes); };
}

// Slow slopes of colour, as in a photograph that compresses well.
auto smoothRows(int width, int channels, int bytesASample = 1) {
    return [=](int y, std::uint8_t* row) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const auto value = static_cast<std::uint8_t>((x + y + 80 * c) / 16);
                for (int b = 0; b < bytesASample; ++b) row[((x * channels) + c) * bytesASample + b] = value;
            }
        }
    };
}

std::string idatChunks(std::string_view stream, std::size_t chunkBytes = kIdatBytes) {
    std::string chunks;
    for (std::size_t at = 0; at < stream.size(); at += chunkBytes)
        chunks += pngChunk("IDAT", stream.substr(at, chunkBytes));
    return chunks;
}

// A valid 4096 x 4096 RGBA PNG of zeros whose one zlib stream goes on past the last row with more compressed
// zeros, about 15 GB of them in 15.5 MB: a decoder that checks the stream's end inflates them all.
std::string pngInflatingFarPastItsLastRow() {
    constexpr std::size_t kFileBytes = 15'500'000;
    constexpr std::uint32_t kAdlerBase = 65521;
    const std::size_t imageBytes = std::size_t{kLargest} * (1 + kLargest * 4);
    const std::string image = rawDeflatedZeros(imageBytes);
    const std::string mebibyte = rawDeflatedZeros(kMebibyte);
    const std::size_t copies = (kFileBytes - image.size()) / mebibyte.size();
    std::string stream = "\x78\xDA" + image;
    stream.reserve(kFileBytes + 64);
    for (std::size_t i = 0; i < copies; ++i) stream += mebibyte;
    // A last empty block, and the checksum of zeros alone, whose first sum stays 1.
    const std::size_t zeros = imageBytes + copies * kMebibyte;
    stream +=
        std::string("\x03\x00", 2) + bigEndian(static_cast<std::uint32_t>(zeros % kAdlerBase) << 16 | 1);
    return png({pngHeaderChunk(kLargest, kLargest), idatChunks(stream), pngChunk("IEND", "")});
}

// The bits of a deflate stream, each byte filled from its lowest bit.
class DeflateBits {
public:
    void put(std::uint32_t value, int count) {
        for (int bit = 0; bit < count; ++bit) {
            if (filled_ == 0) bytes_ += '\0';
            if (value >> bit & 1) bytes_.back() = static_cast<char>(bytes_.back() | 1 << filled_);
            filled_ = (filled_ + 1) % 8;
        }
    }
    // A block with codes of its own that holds nothing: only the end of the block, under the one code of
    // length 1, and one distance code, both told with a code of two lengths, in 90 bits. The inflater builds
    // its tables for each.
    void emptyBlockOfItsOwnCodes() {
        constexpr int kDynamic = 2;
        put(kDynamic << 1, 3);
        put(0, 5);   // 257 codes of literals and lengths
        put(0, 5);   // one distance code
        put(14, 4);  // 18 lengths of the code of lengths, in their order, up to that of length 1
        constexpr int kOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
        constexpr int kRepeatZero = 18;  // 11 to 138 times, by 7 more bits
        for (const int length : kOrder) put(length == kRepeatZero || length == 1 ? 1 : 0, 3);
        // The code of length 1 is 0, that of repeated zeros 1.
        put(1, 1), put(138 - 11, 7);
        put(1, 1), put(118 - 11, 7);  // no literal
        put(0, 1);                    // the end of the block, of length 1
        put(0, 1);                    // the distance code, of length 1
        put(0, 1);                    // the end of this block
    }
    // An empty stored block, which ends on a whole byte.
    void toWholeByte() {
        put(0, 3);
        filled_ = 0;
        bytes_ += std::string("\0\0\xFF\xFF", 4);
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    int filled_ = 0;
};

// A PNG of side x side RGBA zeros whose zlib stream holds empty blocks before its first row and before each.
std::string pngOfEmptyBlocksAndZeros(int side, int blocksBeforeFirstRow, int blocksBeforeEachRow) {
    const std::size_t rowBytes = 1 + std::size_t{static_cast<unsigned>(side)} * 4;  // with the filter's byte
    const auto emptyBlocks = [](int count) {
        DeflateBits bits;
        for (int i = 0; i < count; ++i) bits.emptyBlockOfItsOwnCodes();
        bits.toWholeByte();
        return bits.bytes();
    };
    const std::string row = emptyBlocks(blocksBeforeEachRow) + rawDeflatedZeros(rowBytes);
    std::string stream = "\x78\xDA" + emptyBlocks(blocksBeforeFirstRow);
    stream.reserve(stream.size() + side * row.size() + 8);
    for (int y = 0; y < side; ++y) stream += row;
    // A last empty block, and the checksum of zeros alone, whose first sum stays 1.
    constexpr std::uint32_t kAdlerBase = 65521;
    const std::size_t zeros = side * rowBytes;
    stream +=
        std::string("\x03\x00", 2) + bigEndian(static_cast<std::uint32_t>(zeros % kAdlerBase) << 16 | 1);
    return png({pngHeaderChunk(side, side), idatChunks(stream), pngChunk("IEND", "")});
}

// A PNG whose stored pixels are about as many as are decoded, every row filtered by the costliest filter, and
// every byte a literal of its own in the stream, in chunks of that many bytes; its rows in passes when
// interlaced.
std::string pngOfLiteralsOnly(int side, int colourType, int bitDepth, int bytesAPixel,
                              std::size_t chunkBytes = kIdatBytes, bool interlaced = false) {
    constexpr int kPaeth = 4;
    constexpr int kPasses = 7;
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, 9, Z_HUFFMAN_ONLY);
    std::vector<Bytef> out(kMebibyte);
    std::string deflated;
    Noise noise(1);
    const auto deflateRow = [&](std::size_t columns, bool last) {
        std::vector<Bytef> row(columns > 0 ? 1 + columns * bytesAPixel : 0);
        if (columns > 0) row[0] = kPaeth;
        for (std::size_t i = 1; i < row.size(); ++i) row[i] = noise.next() & 1;
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            deflated.append(reinterpret_cast<char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    const auto size = static_cast<png_uint_32>(side);
    for (int pass = 0; pass < (interlaced ? kPasses : 1); ++pass) {
        const std::size_t columns = interlaced ? PNG_PASS_COLS(size, pass) : size;
        const png_uint_32 rows = interlaced ? PNG_PASS_ROWS(size, pass) : size;
        if (columns == 0) continue;
        for (png_uint_32 y = 0; y < rows; ++y) deflateRow(columns, false);
    }
    deflateRow(0, true);
    deflateEnd(&stream);
    std::string header = pngHeaderChunk(side, side, colourType, bitDepth);
    if (interlaced) header = pngChunk("IHDR", header.substr(8, 12) + '\1');  // Adam7
    return png({header, idatChunks(deflated, chunkBytes), pngChunk("IEND", "")});
}

// A progressive JPEG's scans: the DC of all components, then each component's AC coefficients in bands
// until there are that many scans.
std::vector<JpegScan> manyScans(int components, int scans) {
    std::vector<JpegScan> script{{.components = {0, 1, 2, 3}}};
    script.front().components.resize(components);
    const int bandsEach = (scans - 1) / components;
    constexpr int kLastCoefficient = 63;
    for (int c = 0; c < components; ++c) {
        for (int band = 0; band < bandsEach; ++band) {
            const int first = 1 + band * kLastCoefficient / bandsEach;
            const int last = (band + 1) * kLastCoefficient / bandsEach;
            script.push_back({.components = {c}, .firstCoefficient = first, .lastCoefficient = last});
        }
    }
    return script;
}

// A progressive JPEG's scans of one component: the DC, and all the AC coefficients without their lowest bits,
// then a scan for each of those bits in turn.
std::vector<JpegScan> refinedScans(int lowBits) {
    constexpr int kLastCoefficient = 63;
    std::vector<JpegScan> script{
        {.components = {0}, .lowBit = 1},
        {.components = {0}, .firstCoefficient = 1, .lastCoefficient = kLastCoefficient, .lowBit = lowBits}};
    for (int bit = lowBits - 1; bit >= 0; --bit) {
        script.push_back({.components = {0},
                          .firstCoefficient = 1,
                          .lastCoefficient = kLastCoefficient,
                          .highBit = bit + 1,
                          .lowBit = bit});
    }
    script.push_back({.components = {0}, .highBit = 1});
    return script;
}

// One component of a progressive JPEG's blocks, in levels of refinement down to the last bit, each level in
// that many bands of coefficients, after the DC.
std::vector<JpegScan> bandsOfRefinement(int levels, int bands) {
    constexpr int kLastCoefficient = 63;
    std::vector<JpegScan> script{{.components = {0}}};
    for (int level = levels - 1; level >= 0; --level) {
        for (int band = 0; band < bands; ++band) {
            script.push_back({.components = {0},
                              .firstCoefficient = 1 + band * kLastCoefficient / bands,
                              .lastCoefficient = (band + 1) * kLastCoefficient / bands,
                              .highBit = level + 1 == levels ? 0 : level + 1,
                              .lowBit = level});
        }
    }
    return script;
}

// Comments of that many bytes in all, each as long as a segment may be, but the last.
std::string comments(std::size_t bytes) {
    constexpr std::size_t kLongest = 0xFFFF + 2;  // with the marker
    constexpr std::size_t kShortest = 4;
    std::string segments;
    while (bytes >= kShortest) {
        const std::size_t length = std::min(bytes, kLongest);
        const std::size_t rest = bytes - length;
        const std::size_t now = rest > 0 && rest < kShortest ? length - kShortest : length;
        segments +=
            "\xFF\xFE" + bigEndian(static_cast<std::uint32_t>(now - 2)).substr(2) + std::string(now - 4, 'c');
        bytes -= now;
    }
    return segments;
}

// 4080 x 4080 of grey in 21 scans over 66 million coefficients, as many blocks as fit in the working memory,
// padded to 16 MiB with comments before its pixels and after them, as many as may be: each of these stays
// within every bound, its scans' work among them, and its decode holds the most memory that one may.
std::string progressiveJpegWithinEveryBound(int side = 4080, std::size_t fileBytes = 16 << 20) {
    constexpr std::size_t kCommentsBefore = 240;
    const std::string jpeg = writeJpeg(
        side, side,
        {.channels = 1, .progressive = true, .scans = bandsOfRefinement(4, 5), .rows = smoothRows(side, 1)});
    const std::size_t padding = fileBytes - jpeg.size();
    const std::size_t before = std::min(padding, kCommentsBefore * (0xFFFF + 2));
    return jpeg.substr(0, 2) + comments(before) + jpeg.substr(2, jpeg.size() - 4) +
           comments(padding - before) + jpeg.substr(jpeg.size() - 2);
}

// A grey progressive JPEG of 3400 x 3400, arithmetically coded, whose every AC coefficient is 8192 or -8192,
// with its AC scan repeated, in under 3 MB: each coefficient costs the decoder about thirty binary decisions.
std::string arithmeticJpegOfLargeCoefficients(int side = 3400) {
    constexpr JCOEF kLarge = 8192;
    jvirt_barray_ptr coefficients = nullptr;  // read until the last scan is written
    std::string bytes = writtenJpeg(side, side, 1, [&](jpeg_compress_struct& jpeg) {
        jpeg_set_quality(&jpeg, 100, TRUE);
        jpeg.arith_code = TRUE;
        static const jpeg_scan_info kScans[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};
        jpeg.scan_info = kScans;
        jpeg.num_scans = 2;
        const JDIMENSION blocks = (side + DCTSIZE - 1) / DCTSIZE;
        auto* common = reinterpret_cast<j_common_ptr>(&jpeg);
        coefficients = jpeg.mem->request_virt_barray(common, JPOOL_IMAGE, TRUE, blocks, blocks, 1);
        jpeg.mem->realize_virt_arrays(common);
        Noise noise(3);
        for (JDIMENSION y = 0; y < blocks; ++y) {
            JBLOCKROW row = *jpeg.mem->access_virt_barray(common, coefficients, y, 1, TRUE);
            for (JDIMENSION x = 0; x < blocks; ++x) {
                row[x][0] = 0;
                for (int k = 1; k < DCTSIZE2; ++k) row[x][k] = noise.next() & 1 ? kLarge : -kLarge;
            }
        }
        jpeg_write_coefficients(&jpeg, &coefficients);
    });
    const std::size_t lastScan = bytes.rfind("\xFF\xDA");
    return bytes.insert(bytes.size() - 2, bytes.substr(lastScan, bytes.size() - 2 - lastScan));
}

// 3960 x 3960 of grey noise, nearly 16 MB, in scans of refinement.
std::string refinedProgressiveJpeg(int lowBits, int side = 3960) {
    return writeJpeg(side, side,
                     {.channels = 1,
                      .progressive = true,
                      .quality = 98,
                      .scans = refinedScans(lowBits),
                      .rows = noiseRows(side)});
}

// The segments of a JPEG up to the end of its first scan header, with that many bytes of its data.
std::string jpegThroughFirstScanHeader(const std::string& jpeg, std::size_t dataBytes) {
    const std::size_t scan = jpeg.find("\xFF\xDA");
    if (scan == jpeg.npos) throw std::runtime_error("no scan");
    const std::size_t length =
        static_cast<unsigned char>(jpeg[scan + 2]) << 8 | static_cast<unsigned char>(jpeg[scan + 3]);
    return jpeg.substr(0, scan + 2 + length + dataBytes);
}

std::string jpegWithEndMarkInItsMiddle() {
    std::string jpeg = goodJpeg(256, 256);
    const std::size_t scan = jpeg.find("\xFF\xDA");
    std::size_t middle = (scan + jpeg.size()) / 2;
    while (jpeg[middle - 1] == '\xFF' || jpeg[middle] == '\x00') ++middle;  // not inside a stuffed FF 00
    return jpeg.insert(middle, "\xFF\xD9");
}

}  // namespace

std::string pngWithChunksBeforeItsPixels(std::size_t count) {
    const std::string good = goodPng(8, 8);
    const std::size_t pixels = chunkAt(good, "IDAT");
    const std::string empty = pngChunk("prVt", "");
    std::string bytes = good.substr(0, pixels);
    bytes.reserve(good.size() + count * empty.size());
    for (std::size_t i = 0; i < count; ++i) bytes += empty;
    return bytes + good.substr(pixels);
}

std::string jpegWithCommentsBeforeItsPixels(std::size_t count) {
    const std::string good = goodJpeg(8, 8);
    const std::string comment("\xFF\xFE\x00\x02", 4);
    std::string bytes = good.substr(0, 2);
    bytes.reserve(good.size() + count * comment.size());
    for (std::size_t i = 0; i < count; ++i) bytes += comment;
    return bytes + good.substr(2);
}

std::string pngOfEmptyBlocksAmongItsRows() {
    constexpr int kBlocksBeforeEachRow = 336;  // about 15.6 MB in all
    return pngOfEmptyBlocksAndZeros(kLargest, 0, kBlocksBeforeEachRow);
}

const std::vector<Case>& costlyCases() {
    constexpr std::size_t kManySegments = 1'300'000;
    static const std::vector<Case> cases{
        {"PngInflatingFarPastItsLastRow", ".png", false, &pngInflatingFarPastItsLastRow},
        // The same without the stream that goes on.
        {"PngOfZeros4096", ".png", true, [] { return pngOfZeros(kLargest, kLargest); }},
        // The same after 570,000 empty blocks, which yield no row.
        {"PngOfEmptyBlocksBeforeItsRows", ".png", false,
         [] { return pngOfEmptyBlocksAndZeros(kLargest, 570'000, 0); }},
        {"PngOfLiteralsOnly", ".png", true,
         [] { return pngOfLiteralsOnly(kLargest, PNG_COLOR_TYPE_RGB_ALPHA, 8, 4); }},
        // The same in 16-bit grey and alpha, of as many stored pixels as a 16-bit picture may have, which
        // take more steps a pixel to make RGBA of, and in as many chunks as are read.
        {"GreyAlpha16PngOfLiteralsOnly", ".png", true,
         [] {
             constexpr std::size_t kSmallestChunk = 200;  // of data, so that there are about 40,000
             return pngOfLiteralsOnly(kLargest16, PNG_COLOR_TYPE_GRAY_ALPHA, 16, 4, kSmallestChunk);
         }},
        {"Rgb16PngOfLiteralsOnly", ".png", true,
         [] { return pngOfLiteralsOnly(2643, PNG_COLOR_TYPE_RGB, 16, 6); }},
        // In passes, the same in 16-bit grey and alpha, and in 8-bit RGBA with as many stored pixels as an
        // interlaced picture may have.
        {"InterlacedGreyAlpha16PngOfLiteralsOnly", ".png", true,
         [] { return pngOfLiteralsOnly(kLargest16, PNG_COLOR_TYPE_GRAY_ALPHA, 16, 4, kIdatBytes, true); }},
        {"InterlacedRgba8PngOfLiteralsOnly", ".png", true,
         [] { return pngOfLiteralsOnly(3547, PNG_COLOR_TYPE_RGB_ALPHA, 8, 4, kIdatBytes, true); }},
        // A pixel more on each side than a 16-bit RGBA picture may have.
        {"Rgba16Png2290", ".png", false,
         [] {
             constexpr int kSide = 2290;
             return goodPng(kSide, kSide,
                            {.bitDepth = 16, .compression = 1, .rows = flatRows(std::size_t{kSide} * 8)});
         }},
        // About 13 MB, each scan coded arithmetically over four components of 4096 x 4096.
        {"ArithmeticProgressiveCmykJpeg4096", ".jpg", false,
         [] {
             return writeJpeg(kLargest, kLargest,
                              {.channels = 4,
                               .progressive = true,
                               .arithmetic = true,
                               .quality = 75,
                               .rows = noiseRows(std::size_t{kLargest} * 4, 48)});
         }},
        // 3 MB of one component of 3960 x 3960 in 16 scans, and 3 MB of large coefficients in 3 scans: no
        // arithmetically coded file is decoded.
        {"ArithmeticProgressiveJpegOf3MB", ".jpg", false,
         [] {
             constexpr int kSide = 3960;
             return writeJpeg(kSide, kSide,
                              {.channels = 1,
                               .progressive = true,
                               .arithmetic = true,
                               .quality = 66,
                               .scans = manyScans(1, 16),
                               .rows = noiseRows(kSide, 64)});
         }},
        {"ArithmeticProgressiveJpegOfLargeCoefficients", ".jpg", false,
         [] { return arithmeticJpegOfLargeCoefficients(); }},
        {"ProgressiveJpegOf16MiBWithinEveryBound", ".jpg", true,
         [] { return progressiveJpegWithinEveryBound(); }},
        // Goes over the coefficients of nearly as many blocks as are decoded five times, in scans that refine
        // noise, which cost most; one scan more is past the bound.
        {"RefinedProgressiveJpegAtTheBounds", ".jpg", true, [] { return refinedProgressiveJpeg(4); }},
        {"RefinedProgressiveJpegPastTheBounds", ".jpg", false, [] { return refinedProgressiveJpeg(5); }},
        {"ProgressiveJpeg2048", ".jpg", true,
         [] { return writeJpeg(2048, 2048, {.progressive = true, .rows = smoothRows(2048, 3)}); }},
        {"ProgressiveJpegOf100Scans4096", ".jpg", false,
         [] {
             return writeJpeg(kLargest, kLargest,
                              {.progressive = true,
                               .fullChroma = true,
                               .scans = manyScans(3, 100),
                               .rows = smoothRows(kLargest, 3)});
         }},
        // 4096 x 4096 of four components, whose one scan has no data: all of it is filled in.
        {"ProgressiveCmykJpegWhoseScanEndsAtOnce", ".jpg", false,
         [] {
             const std::string small = writeJpeg(8, 8, {.channels = 4, .progressive = true});
             return withJpegSize(jpegThroughFirstScanHeader(small, 0), kLargest, kLargest) + "\xFF\xD9";
         }},
        {"GoodProgressive444Jpeg4096", ".jpg", false,
         [] {
             return writeJpeg(kLargest, kLargest,
                              {.progressive = true, .fullChroma = true, .rows = smoothRows(kLargest, 3)});
         }},
        {"GoodProgressiveCmykJpeg4096", ".jpg", false,
         [] {
             return writeJpeg(kLargest, kLargest,
                              {.channels = 4, .progressive = true, .rows = smoothRows(kLargest, 4)});
         }},
        // As many stored pixels as are decoded in rows, 64 MB, in passes: more than an interlaced picture may
        // have.
        {"InterlacedRgba8Png4096", ".png", false,
         [] {
             return goodPng(
                 kLargest, kLargest,
                 {.interlaced = true, .compression = 1, .rows = flatRows(std::size_t{kLargest} * 4)});
         }},
        // 128 MB of stored pixels.
        {"InterlacedRgba16Png4096", ".png", false,
         [] {
             return goodPng(kLargest, kLargest,
                            {.bitDepth = 16,
                             .interlaced = true,
                             .compression = 1,
                             .rows = flatRows(std::size_t{kLargest} * 8)});
         }},
        // About 16 MB, as it does not compress.
        {"NoiseGreyPng4000", ".png", true,
         [] {
             constexpr int kSide = 4000;
             return goodPng(kSide, kSide,
                            {.colourType = PNG_COLOR_TYPE_GRAY, .compression = 0, .rows = noiseRows(kSide)});
         }},
        // One pixel short of twice 1024 on each side.
        {"Png2047", ".png", true, [] { return goodPng(2047, 2047); }},
        // Declares 4096 x 4096, and its end mark follows three bytes of data.
        {"JpegOf628BytesWithThreeBytesOfData", ".jpg", false,
         [] {
             const std::string small = goodJpeg(8, 8);
             return withJpegSize(jpegThroughFirstScanHeader(small, 3), kLargest, kLargest) + "\xFF\xD9";
         }},
        {"JpegWithAnEndMarkInItsMiddle", ".jpg", false, &jpegWithEndMarkInItsMiddle},
        // 15.6 MB.
        {"PngOf1300000ChunksBeforeItsPixels", ".png", false,
         [] { return pngWithChunksBeforeItsPixels(kManySegments); }},
        {"JpegOf1300000CommentsBeforeItsPixels", ".jpg", false,
         [] { return jpegWithCommentsBeforeItsPixels(kManySegments); }},
    };
    return cases;
}

std::vector<std::string> smallCostlyPictures(std::size_t mostBytes) {
    constexpr int kSide = 224;
    std::vector<std::string> pictures{
        pngOfEmptyBlocksAndZeros(kSide, 20'000, 0),
        pngOfEmptyBlocksAndZeros(kSide, 0, 80),
        pngOfLiteralsOnly(kSide, PNG_COLOR_TYPE_RGB_ALPHA, 8, 4),
        pngOfLiteralsOnly(kSide - 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, 4, 200),
        goodPng(kSide, kSide, {.bitDepth = 16, .interlaced = true}),
        writeJpeg(1024, 1024,
                  {.channels = 1,
                   .progressive = true,
                   .arithmetic = true,
                   .quality = 66,
                   .scans = manyScans(1, 16),
                   .rows = noiseRows(1024, 64)}),
        arithmeticJpegOfLargeCoefficients(kSide),
        refinedProgressiveJpeg(4, 2 * kSide),
        progressiveJpegWithinEveryBound(2 * kSide, mostBytes),
        writeJpeg(2 * kSide, 2 * kSide,
                  {.progressive = true, .fullChroma = true, .scans = manyScans(3, 100)})};
    for (const Case& row : outsideCases()) pictures.push_back(row.make());
    std::erase_if(pictures, [&](const std::string& bytes) { return bytes.size() > mostBytes; });
    return pictures;
}

}  // namespace test::pictures
