#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Picture files for tests: good ones written by the libraries, and damaged ones put together byte by byte.
namespace test::pictures {

// Written by libpng, in the colour type and bit depth given (the values of png.h), with a pattern that has
// some transparency where the type allows it.
struct PngKind {
    int colourType = 6;  // RGBA
    int bitDepth = 8;
    bool interlaced = false;
};
std::string goodPng(int width, int height, PngKind kind = {});
// The same, with one more chunk written after the header.
std::string goodPngWith(int width, int height, std::string_view chunkType, std::string_view chunkData);
std::string goodJpeg(int width, int height, bool progressive = false);
enum class Jpeg { Baseline, Progressive, Cmyk };
std::string writeJpeg(int width, int height, Jpeg kind);

// The type, data and CRC of a PNG chunk, under the length given or else the data's own.
std::string pngChunk(std::string_view type, std::string_view data,
                     std::optional<std::uint32_t> declaredLength = {});
// The signature and these chunks.
std::string png(std::initializer_list<std::string> chunks);
std::string pngHeaderChunk(std::uint32_t width, std::uint32_t height);
// A valid RGBA PNG of transparent black, which compresses to almost nothing.
std::string pngOfZeros(std::uint32_t width, std::uint32_t height);

// Data that a zlib stream makes this many zero bytes of, without ever holding them.
std::string deflatedZeros(std::size_t count);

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

}  // namespace test::pictures
