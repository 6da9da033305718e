#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct jpeg_compress_struct;

// Picture files for tests: good ones written by the libraries, and damaged ones put together byte by byte.
namespace test::pictures {

// Written by libpng, in the colour type and bit depth given (the values of png.h), with a pattern that has
// some transparency where the type allows it.
struct PngKind {
    int colourType = 6;  // RGBA
    int bitDepth = 8;
    bool interlaced = false;
    int compression = 9;  // zlib's level
    // Fills row y, of the bytes that the type and depth take; the pattern when empty.
    std::function<void(int y, std::uint8_t* row)> rows;
};
std::string goodPng(int width, int height, PngKind kind = {});
// The same, with one more chunk written after the header.
std::string goodPngWith(int width, int height, std::string_view chunkType, std::string_view chunkData);
std::string goodJpeg(int width, int height, bool progressive = false);
// A square RGBA PNG of noise, which hardly compresses: about 4 bytes a pixel.
std::string noisePng(int side);

// One scan of a JPEG: its components, its band of coefficients and its bits (the fields of a scan header).
struct JpegScan {
    std::vector<int> components;
    int firstCoefficient = 0, lastCoefficient = 0, highBit = 0, lowBit = 0;
};
// Written by libjpeg, from the pattern unless rows are given.
struct JpegKind {
    int channels = 3;  // 1 grey, 3 RGB (stored as YCbCr), 4 CMYK
    bool progressive = false;
    bool arithmetic = false;
    bool fullChroma = false;  // every colour sample kept, where the writer would halve them
    int quality = 90;
    int restartInterval = 0;      // in blocks of the picture, or none
    std::vector<JpegScan> scans;  // in place of the writer's own order
    std::function<void(int y, std::uint8_t* row)> rows;
};
std::string writeJpeg(int width, int height, const JpegKind& kind);
// Set up by libjpeg's defaults for that size and number of channels, to write to memory: `write` does the
// rest, up to the end of its scans.
std::string writtenJpeg(int width, int height, int channels,
                        const std::function<void(jpeg_compress_struct&)>& write);

std::string bigEndian(std::uint32_t value);
// The JPEG with its frame header declaring that size.
std::string withJpegSize(std::string jpeg, std::uint16_t width, std::uint16_t height);

// The type, data and CRC of a PNG chunk, under the length given or else the data's own.
std::string pngChunk(std::string_view type, std::string_view data,
                     std::optional<std::uint32_t> declaredLength = {});
// The signature and these chunks.
std::string png(std::initializer_list<std::string> chunks);
// Of the colour type and bit depth given (the values of png.h).
std::string pngHeaderChunk(std::uint32_t width, std::uint32_t height, int colourType = 6, int bitDepth = 8);
// A valid RGBA PNG of transparent black, which compresses to almost nothing.
std::string pngOfZeros(std::uint32_t width, std::uint32_t height);

// Data that a zlib stream makes this many zero bytes of, without ever holding them.
std::string deflatedZeros(std::size_t count);
// Raw deflate blocks that make this many zeros and end on a whole byte without ending the stream, so that
// copies of them may follow one another and any other such blocks.
std::string rawDeflatedZeros(std::size_t count);

// The chunk of a PNG that starts at that type's first occurrence, up to the next chunk.
std::size_t chunkAt(const std::string& png, std::string_view type);

// A picture as it may come from outside, and whether it is one to show.
struct Case {
    std::string name;
    std::string extension;  // of the address it is served under
    bool shows = false;
    std::function<std::string()> make;

    friend void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }
};
// Damaged, disguised, oversized and inflating files, and good ones of every kind that must still show.
const std::vector<Case>& outsideCases();

// A small good picture with so many chunks of no content, or empty comments, before its pixels.
std::string pngWithChunksBeforeItsPixels(std::size_t count);
std::string jpegWithCommentsBeforeItsPixels(std::size_t count);

// What a head from outside shows at, and so the side that the costly pictures are decoded to keep.
inline constexpr int kHeadSide = 192;
// Files made to cost a decoder as much time or memory as a download of at most 16 MB can: each says in its
// comment what it is. Whether each shows is at kHeadSide; several take seconds to make.
const std::vector<Case>& costlyCases();
// A valid 4096 x 4096 PNG of zeros whose stream holds, before each row, as many empty blocks of their own
// codes as it can: seconds of work for the inflater that no bound of the data catches, so only the time that
// a decode may take stops it.
std::string pngOfEmptyBlocksAmongItsRows();
// Small forms of the costly kinds, with the damaged and the good ones of outsideCases(), of at most that many
// bytes each.
std::vector<std::string> smallCostlyPictures(std::size_t mostBytes);

}  // namespace test::pictures
