// Pictures that cost a decoder as much as a download of at most 16 MB can, made here rather than stored.

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "Tests/Support/Pictures.h"

namespace test::pictures {
namespace {

constexpr std::size_t kMebibyte = 1 << 20;
constexpr std::size_t kIdatBytes = kMebibyte;  // of each IDAT chunk, as encoders split their data

constexpr int kLargest = 4096;  // the longest side that a picture from outside may have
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

// A PNG whose stored pixels are about as many as are decoded, 64 MB, every row filtered by the costliest
// filter, and every byte a literal of its own in the stream, about 12.6 MB of it, in chunks of that many
// bytes.
std::string pngOfLiteralsOnly(int side, int colourType, int bitDepth, int bytesAPixel,
                              std::size_t chunkBytes = kIdatBytes) {
    constexpr int kPaeth = 4;
    const std::size_t rowBytes = 1 + std::size_t{static_cast<unsigned>(side)} * bytesAPixel;
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, 9, Z_HUFFMAN_ONLY);
    std::vector<Bytef> row(rowBytes);
    std::vector<Bytef> out(kMebibyte);
    std::string deflated;
    Noise noise(1);
    for (int y = 0; y < side; ++y) {
        row[0] = kPaeth;
        for (std::size_t i = 1; i < rowBytes; ++i) row[i] = noise.next() & 1;
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, y == side - 1 ? Z_FINISH : Z_NO_FLUSH);
            deflated.append(reinterpret_cast<char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return png({pngHeaderChunk(side, side, colourType, bitDepth), idatChunks(deflated, chunkBytes),
                pngChunk("IEND", "")});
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

// 3960 x 3960 of grey noise, nearly 16 MB, in scans of refinement.
std::string refinedProgressiveJpeg(int lowBits) {
    constexpr int kSide = 3960;
    return writeJpeg(kSide, kSide,
                     {.channels = 1,
                      .progressive = true,
                      .quality = 98,
                      .scans = refinedScans(lowBits),
                      .rows = noiseRows(kSide)});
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

const std::vector<Case>& costlyCases() {
    constexpr std::size_t kManySegments = 1'300'000;
    static const std::vector<Case> cases{
        {"PngInflatingFarPastItsLastRow", ".png", false, &pngInflatingFarPastItsLastRow},
        // The same without the stream that goes on.
        {"PngOfZeros4096", ".png", true, [] { return pngOfZeros(kLargest, kLargest); }},
        {"PngOfLiteralsOnly", ".png", true,
         [] { return pngOfLiteralsOnly(kLargest, PNG_COLOR_TYPE_RGB_ALPHA, 8, 4); }},
        // The same in 16-bit grey and alpha, which takes more steps a pixel to make RGBA of, and in as many
        // chunks as are read: the costliest picture that is decoded.
        {"GreyAlpha16PngOfLiteralsOnly", ".png", true,
         [] {
             constexpr std::size_t kSmallestChunk = 200;  // of data, so that there are about 65,000
             return pngOfLiteralsOnly(kLargest - 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, 4, kSmallestChunk);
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
        // 3 MB of one component of 3960 x 3960 in 16 scans: as many blocks and arithmetically coded bytes as
        // are decoded.
        {"ArithmeticProgressiveJpegAtTheBounds", ".jpg", true,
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
        // Goes over the coefficients of as many blocks as are decoded six times, as many as are decoded.
        {"RefinedProgressiveJpegAtTheBounds", ".jpg", true, [] { return refinedProgressiveJpeg(5); }},
        {"RefinedProgressiveJpegPastTheBounds", ".jpg", false, [] { return refinedProgressiveJpeg(6); }},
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
        // As many stored pixels as are decoded, 64 MB, in passes.
        {"InterlacedRgba8Png4096", ".png", true,
         [] {
             return goodPng(
                 kLargest, kLargest,
                 {.interlaced = true, .compression = 1, .rows = flatRows(std::size_t{kLargest} * 4)});
         }},
        // Its 128 MB of stored pixels are more than are inflated and unfiltered within a second at worst.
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

}  // namespace test::pictures
