/*
 * Makes PNG and JPEG pictures in memory: good ones through libpng and libjpeg, and others put
 * together or damaged byte by byte. The good ones all pass through one writer for each format,
 * which takes its options and, if wanted, a function that fills the rows. The chunk helpers build
 * a PNG without libpng, so that it can declare a size or length that its data does not bear out.
 * The table at the end joins these into named cases, each with a function that makes its bytes
 * only when called.
 */
#include "Tests/Support/Pictures.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace test::pictures {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
constexpr std::size_t kZeroBlock = 1 << 20;

// A pattern of colours that changes from pixel to pixel, with its alpha falling towards the bottom.
int channel(int x, int y, int which, int height) {
    // Falls from 255 in the top row to 55 in the bottom one; with a height of 8 the second row has
    // 227. A picture of one row divides by 1 instead of 0.
    if (which == 3) return 255 - 200 * y / std::max(1, height - 1);
    // The pixel at (1, 0) has 37, 117 and 197 in its first three channels.
    return (x * 37 + y * 11 + which * 80) % 256;
}

void addToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

int channelsOf(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY: return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        // One index into the palette for each pixel.
        case PNG_COLOR_TYPE_PALETTE: return 1;
        default: return 4;
    }
}

std::vector<png_byte> rowOf(int y, int width, int height, const PngKind& kind) {
    const int channels = channelsOf(kind.colourType);
    // The depth has to be 8 or 16, which makes one or two bytes for each sample.
    const int bytes = kind.bitDepth / 8;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * channels * bytes);
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < channels; ++c) {
            // Alpha comes last where there is one: second after grey, fourth after the colours.
            const bool isAlpha = (channels == 2 && c == 1) || (channels == 4 && c == 3);
            int value = channel(x, y, isAlpha ? 3 : c, height);
            // The palette has four entries, so the index stays within 0 to 3.
            if (kind.colourType == PNG_COLOR_TYPE_PALETTE) value = (x + y) % 4;
            // At a depth of 16 both bytes are the same, so a value of 0xAB becomes 0xABAB and the
            // order of the bytes does not matter.
            for (int b = 0; b < bytes; ++b)
                row[(x * channels + c) * bytes + b] = static_cast<png_byte>(value);
        }
    }
    return row;
}

std::string writePng(int width, int height, const PngKind& kind, std::string_view chunkType,
                     std::string_view data) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where it turns into an exception.
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng could not write the picture");
    png_set_write_fn(png, &bytes, &addToString, nullptr);
    png_set_compression_level(png, kind.compression);
    png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        const png_color palette[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        // One alpha for each colour of the palette: the green is half transparent and the blue
        // wholly.
        const png_byte alphas[] = {255, 128, 0, 255};
        png_set_PLTE(png, info, palette, 4);
        png_set_tRNS(png, info, alphas, 4, nullptr);
    }
    png_write_info(png, info);
    // Written after the header and any palette and before the first pixel data. libpng adds the
    // length and the checksum itself; the type must have four characters.
    if (!chunkType.empty()) {
        const std::string type(chunkType);
        png_write_chunk(png, reinterpret_cast<png_const_bytep>(type.c_str()),
                        reinterpret_cast<png_const_bytep>(data.data()), data.size());
    }
    // Seven passes when interlaced, else one. libpng wants every full row again in each pass and
    // picks out the pixels of that pass, so a `rows` function must give the same row each time it
    // is asked.
    const int passes = png_set_interlace_handling(png);
    // A `rows` function gets a buffer of exactly one row as libpng counts it, and must not write
    // past that.
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            if (kind.rows) {
                kind.rows(y, row.data());
            } else {
                row = rowOf(y, width, height, kind);
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}  // namespace

std::string goodPng(int width, int height, PngKind kind) {
    return writePng(width, height, kind, {}, {});
}

std::string goodPngWith(int width, int height, std::string_view chunkType, std::string_view chunkData) {
    return writePng(width, height, {}, chunkType, chunkData);
}

std::string noisePng(int side) {
    return goodPng(side, side, {.rows = [side](int y, std::uint8_t* row) {
                       // Each row has a seed of its own, so its bytes do not depend on which rows
                       // were asked for before.
                       std::uint32_t state = y * 2654435761u + 1;
                       // Unsigned overflow wraps, and the top byte is used because the low bits of
                       // such a generator repeat soon. Row 0 starts from 1, so its state becomes
                       // 1015568748 and its first byte 60.
                       for (int i = 0; i < 4 * side; ++i)
                           row[i] = static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
                   }});
}

std::string goodJpeg(int width, int height, bool progressive) {
    return writeJpeg(width, height, {.progressive = progressive});
}

namespace {

J_COLOR_SPACE colourSpaceOf(int channels) {
    switch (channels) {
        case 1: return JCS_GRAYSCALE;
        case 4: return JCS_CMYK;
        default: return JCS_RGB;
    }
}

// The writer's own scan order, or the one given, which must outlive the writing.
void setScans(jpeg_compress_struct& jpeg, const JpegKind& kind, std::vector<jpeg_scan_info>& script) {
    // A scan list that is given takes the place of the standard progressive one. With neither,
    // libjpeg's defaults stay as they are.
    if (kind.progressive && kind.scans.empty()) jpeg_simple_progression(&jpeg);
    if (kind.scans.empty()) return;
    for (const JpegScan& scan : kind.scans) {
        jpeg_scan_info info{};
        info.comps_in_scan = static_cast<int>(scan.components.size());
        // libjpeg has room for four components in a scan, so a scan must not name more.
        std::copy(scan.components.begin(), scan.components.end(), info.component_index);
        // The first two fields are the range of coefficients, 0 to 63, and the next two the bit
        // positions. A first scan of the DC values that leaves their lowest bit for later has 0,
        // 0, 0, 1, and the scan that adds this bit has 0, 0, 1, 0.
        info.Ss = scan.firstCoefficient;
        info.Se = scan.lastCoefficient;
        info.Ah = scan.highBit;
        info.Al = scan.lowBit;
        script.push_back(info);
    }
    // Taken only once the list is complete, since adding to it may move its elements. libjpeg
    // keeps the pointer and does not copy the list.
    jpeg.scan_info = script.data();
    jpeg.num_scans = static_cast<int>(script.size());
}

}  // namespace

// Sets up libjpeg and collects its output, and leaves the middle to `write`, which has to start
// the compression and write every row. Settings that it changes before that start override the
// defaults.
std::string writtenJpeg(int width, int height, int channels,
                        const std::function<void(jpeg_compress_struct&)>& write) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    // The standard handler prints the error and ends the process, so a failure here does not come
    // back to the caller.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* out = nullptr;
    unsigned long length = 0;
    // libjpeg allocates the buffer and may replace it as it grows. Pointer and length are final
    // only after the compression is finished, and the buffer is then freed here.
    jpeg_mem_dest(&jpeg, &out, &length);
    jpeg.image_width = width;
    jpeg.image_height = height;
    jpeg.input_components = channels;
    jpeg.in_color_space = colourSpaceOf(channels);
    // Chooses the stored colour space from that of the input, which must therefore be set before.
    jpeg_set_defaults(&jpeg);
    write(jpeg);
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    std::string bytes(reinterpret_cast<char*>(out), length);
    std::free(out);
    return bytes;
}

std::string writeJpeg(int width, int height, const JpegKind& kind) {
    const int channels = kind.channels;
    std::vector<jpeg_scan_info> script;  // read until the last scan is written
    return writtenJpeg(width, height, channels, [&](jpeg_compress_struct& jpeg) {
        jpeg_set_quality(&jpeg, kind.quality, TRUE);
        jpeg.arith_code = kind.arithmetic;
        jpeg.restart_interval = kind.restartInterval;
        // The same sampling for all components keeps colour at full resolution. It has to be set
        // after the defaults, which would overwrite it, and before the compression starts.
        if (kind.fullChroma) {
            for (int c = 0; c < jpeg.num_components; ++c)
                jpeg.comp_info[c].h_samp_factor = jpeg.comp_info[c].v_samp_factor = 1;
        }
        setScans(jpeg, kind, script);
        jpeg_start_compress(&jpeg, TRUE);
        std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * channels);
        for (int y = 0; y < height; ++y) {
            if (kind.rows) {
                kind.rows(y, row.data());
            } else {
                for (int x = 0; x < width; ++x) {
                    // A fourth channel takes the falling values that a PNG uses for alpha.
                    for (int c = 0; c < channels; ++c)
                        row[x * channels + c] = static_cast<JSAMPLE>(channel(x, y, c, height));
                }
            }
            JSAMPROW rows[] = {row.data()};
            jpeg_write_scanlines(&jpeg, rows, 1);
        }
    });
}

// Highest byte first, as PNG and JPEG store their numbers: 0x01020304 gives 01 02 03 04.
std::string bigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string withJpegSize(std::string jpeg, std::uint16_t width, std::uint16_t height) {
    std::size_t frame = 0;
    // The search starts at offset 1, past the first byte of the start mark.
    while ((frame = jpeg.find('\xFF', frame + 1)) != jpeg.npos) {
        const auto marker = static_cast<unsigned char>(jpeg[frame + 1]);
        // The frame headers are named one by one, because the codes between them include other
        // segments, such as 0xC4 for Huffman tables.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA) break;
    }
    if (frame == jpeg.npos) throw std::runtime_error("no frame header");
    // The marker, the length and the precision take five bytes; then come the height and the
    // width, two bytes each. A width of 10000 and a height of 4000 are written as 0F A0 27 10.
    jpeg.replace(frame + 5, 4, bigEndian(std::uint32_t{height} << 16 | width));
    return jpeg;
}

std::string pngChunk(std::string_view type, std::string_view data,
                     std::optional<std::uint32_t> declaredLength) {
    // The checksum covers the type and the data but not the length, so a false declared length
    // leaves it right.
    const std::string typed = std::string(type) + std::string(data);
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return bigEndian(declaredLength.value_or(static_cast<std::uint32_t>(data.size()))) + typed +
           bigEndian(static_cast<std::uint32_t>(crc));
}

std::string png(std::initializer_list<std::string> chunks) {
    std::string bytes(kSignature);
    for (const std::string& chunk : chunks) bytes += chunk;
    return bytes;
}

std::string pngHeaderChunk(std::uint32_t width, std::uint32_t height, int colourType, int bitDepth) {
    const std::string depthAndType{static_cast<char>(bitDepth), static_cast<char>(colourType)};
    // The three zeros stand for the compression method, the filter method and no interlacing,
    // which makes 13 bytes of data.
    return pngChunk("IHDR", bigEndian(width) + bigEndian(height) + depthAndType + std::string(3, '\0'));
}

namespace {

// A deflate stream of that many zeros: a zlib one that ends, or raw blocks that do not.
std::string compressedZeros(std::size_t count, int windowBits, int lastFlush) {
    // A positive number of window bits gives the zlib header and checksum, a negative one the bare
    // deflate data.
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The same block of 1 MiB is fed again and again, so 256 MiB of zeros never have to be in
    // memory at once.
    const std::vector<Bytef> zeros(kZeroBlock);
    std::vector<Bytef> out(kZeroBlock);
    std::string deflated;
    // Takes 2.5 MiB in rounds of 1, 1 and a half, and only the last has the closing flush. A count
    // of 0 still makes one round, so the stream is closed in that case as well.
    for (std::size_t left = count;;) {
        const std::size_t now = std::min(left, kZeroBlock);
        left -= now;
        stream.next_in = const_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(now);
        // A full output buffer may mean that more is waiting, so it goes on until a call leaves
        // room.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, left == 0 ? lastFlush : Z_NO_FLUSH);
            deflated.append(reinterpret_cast<char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
        if (left == 0) break;
    }
    deflateEnd(&stream);
    return deflated;
}

}  // namespace

std::string deflatedZeros(std::size_t count) {
    return compressedZeros(count, MAX_WBITS, Z_FINISH);
}

std::string rawDeflatedZeros(std::size_t count) {
    // The flush ends on a whole byte without marking a last block, so more deflate data can follow
    // it.
    return compressedZeros(count, -MAX_WBITS, Z_FULL_FLUSH);
}

// The type comes after the four bytes of the length, so the result is where the chunk starts: 8
// for the header chunk, right after the signature.
std::size_t chunkAt(const std::string& png, std::string_view type) {
    const std::size_t found = png.find(type);
    if (found == png.npos) throw std::runtime_error("no such chunk");
    return found - 4;
}

namespace {

constexpr int kSide = 8;
constexpr std::size_t kInflated = 256u << 20;
// Still below 2^31, so it is a length that the format permits and only the size of the file
// contradicts it.
constexpr std::uint32_t kFarPastTheEnd = 0x7FFF0000;

// A good picture with one chunk's length made to run far past the end of the file.
std::string withLengthPastTheEnd(std::string png, std::string_view type) {
    // Replaces the length alone; the type, the data and the checksum stay.
    png.replace(chunkAt(png, type), 4, bigEndian(kFarPastTheEnd));
    return png;
}

// A fill byte after the start makes a segment walker read "FF FF E0 00" as a marker with a long segment,
// which it jumps over to a small frame header after the end mark. The real frame header declares the size
// given.
std::string jpegWithFakeFrame(std::uint16_t width, std::uint16_t height) {
    // After the start mark the walker takes the two FF at 2 and 3 for a marker and reads its
    // length, 0xE000, at 4. A length counts from its own first byte, so the next marker is looked
    // for at 4 + 0xE000.
    constexpr std::size_t kFakeFrameAt = 4 + 0xE000;
    std::string jpeg = withJpegSize(goodJpeg(kSide, kSide), width, height);
    jpeg.insert(2, "\xFF");
    // Fills up with zeros to that offset; the small picture must be shorter than this, or its end
    // would be lost.
    jpeg.resize(kFakeFrameAt, '\0');
    // The length is given because the bytes include zeros. They are a whole frame header of 8 by 8
    // with three components: the marker and the 17 bytes that it declares.
    return jpeg +
           std::string("\xFF\xC0\x00\x11\x08\x00\x08\x00\x08\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 19);
}

// Fill bytes may stand before any marker.
std::string jpegWithFillBytes() {
    const std::string jpeg = goodJpeg(kSide, kSide);
    std::string filled = jpeg.substr(0, 2);
    const std::size_t scan = jpeg.find("\xFF\xDA");
    for (std::size_t at = 2; at < jpeg.size(); ++at) {
        // The start FF D8 FF E0 becomes FF D8 FF FF FF FF E0. After the scan's header nothing is
        // added, so the coded data stays as it was written.
        if (jpeg[at] == '\xFF' && at <= scan && (at == 2 || jpeg[at - 1] != '\xFF')) filled += "\xFF\xFF\xFF";
        filled += jpeg[at];
    }
    return filled;
}

// Bytes that are no marker before the scan's header and before the end mark, as some cameras write them.
std::string jpegWithStrayBytes() {
    std::string jpeg = goodJpeg(kSide, kSide);
    const std::string stray("\x00\x12\x34", 3);
    // The end mark is the last two bytes, so this lands between the coded data and the mark.
    jpeg.insert(jpeg.size() - 2, stray);
    return jpeg.insert(jpeg.find("\xFF\xDA"), stray);
}

std::string withoutItsLast(std::string bytes, std::size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

constexpr std::size_t kEndMarkBytes = 2;
// Four bytes each for the length, the type and the checksum, as the end chunk has no data.
constexpr std::size_t kEndChunkBytes = 12;
constexpr int kRestartEvery = 2;  // blocks

std::string restartJpeg() {
    return writeJpeg(64, 64, {.restartInterval = kRestartEvery});
}

// Its data cut just before its middle restart marker, where the writer would have stopped after a whole
// interval.
std::string restartJpegCutAtARestart() {
    const std::string jpeg = restartJpeg();
    // Starts in the middle of the file and passes over each FF that is not followed by one of the
    // eight restart codes, such as the FF 00 that stands for a plain FF in coded data.
    for (std::size_t at = jpeg.find('\xFF', jpeg.size() / 2); at != jpeg.npos;
         at = jpeg.find('\xFF', at + 1)) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker >= 0xD0 && marker <= 0xD7) return jpeg.substr(0, at);
    }
    throw std::runtime_error("no restart marker");
}

// Every scan up to its last, which is not there.
std::string progressiveJpegCutBetweenScans() {
    const std::string jpeg = goodJpeg(64, 64, true);
    // The last scan header is where the cut is made, so that header goes too.
    return jpeg.substr(0, jpeg.rfind("\xFF\xDA"));
}

// Its first data chunk, whole, and nothing after it.
std::string pngCutAfterAWholeDataChunk() {
    // Without compression the rows take more than libpng puts into one data chunk, so there is a
    // second to cut at.
    const std::string png = goodPng(64, 64, {.compression = 0});
    // Searches from behind the length and type of the first data chunk, else it would find that
    // one again.
    const std::size_t second = png.find("IDAT", chunkAt(png, "IDAT") + 8);
    if (second == png.npos) throw std::runtime_error("one data chunk");
    // The second chunk's length stands before its type and is cut off with it.
    return png.substr(0, second - 4);
}

// All its rows are there, but not the checksum that ends its stream, nor the end chunk.
std::string pngWithoutTheEndOfItsStream() {
    constexpr std::size_t kChecksumBytes = 4;
    // A row is one filter byte and 4 bytes for each of 8 pixels, so 33 bytes, and the eight rows
    // make 264. A filter byte of zero means no filter, so zeros alone are valid rows.
    const std::string stream = deflatedZeros((1 + 4 * kSide) * kSide);
    return png({pngHeaderChunk(kSide, kSide), pngChunk("IDAT", withoutItsLast(stream, kChecksumBytes))});
}

// All its rows are there, and the end of its stream, whose checksum is not theirs.
std::string pngWithAWrongChecksumOfItsStream() {
    std::string stream = deflatedZeros((1 + 4 * kSide) * kSide);
    // The stream ends with its checksum, so this changes one bit of that. The chunk's own CRC is
    // made afterwards and fits, which leaves the stream's checksum as the one thing wrong.
    stream.back() = static_cast<char>(stream.back() ^ 1);
    return png({pngHeaderChunk(kSide, kSide), pngChunk("IDAT", stream), pngChunk("IEND", "")});
}

std::string text(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (const std::string_view part : parts) joined += part;
    return joined;
}

}  // namespace

std::string pngOfZeros(std::uint32_t width, std::uint32_t height) {
    // Widened before the multiplication, so that a large width does not overflow 32 bits. A
    // picture of 10000 by 4000 has 40001 bytes a row and 160,004,000 in all, though the file stays
    // small because zeros compress so well.
    const std::size_t rowBytes = 1 + std::size_t{width} * 4;
    return png({pngHeaderChunk(width, height), pngChunk("IDAT", deflatedZeros(rowBytes * height)),
                pngChunk("IEND", "")});
}

const std::vector<Case>& outsideCases() {
    using std::string_view_literals::operator""sv;
    // Built at the first call and kept, so the reference stays valid. The table holds functions
    // and not pictures, so the large ones take memory only while a case is used.
    static const std::vector<Case> cases{
        {"bKGDPastTheEnd", ".png", false,
         [] { return withLengthPastTheEnd(goodPngWith(kSide, kSide, "bKGD", "\0\1\0\2\0\3"sv), "bKGD"); }},
        {"tEXtPastTheEnd", ".png", false,
         [] { return withLengthPastTheEnd(goodPngWith(kSide, kSide, "tEXt", "Comment\0hello"sv), "tEXt"); }},
        {"IDATPastTheEnd", ".png", false, [] { return withLengthPastTheEnd(goodPng(kSide, kSide), "IDAT"); }},
        {"PLTEPastTheEnd", ".png", false,
         [] {
             return withLengthPastTheEnd(goodPng(kSide, kSide, {.colourType = PNG_COLOR_TYPE_PALETTE}),
                                         "PLTE");
         }},
        {"FillByteHidesAFrameOf10000x4000", ".jpg", false, [] { return jpegWithFakeFrame(10000, 4000); }},
        {"FillByteHidesAFrameOf65500x65500", ".jpg", false, [] { return jpegWithFakeFrame(65500, 65500); }},
        {"FillBytesBeforeEveryMarker", ".jpg", true, &jpegWithFillBytes},
        {"StrayBytesBeforeMarkers", ".jpg", true, &jpegWithStrayBytes},
        {"JpegCutShort", ".jpg", false,
         [] {
             const std::string jpeg = goodJpeg(64, 64);
             // Takes away the end mark and also the last of the coded data before it.
             return jpeg.substr(0, jpeg.size() - 40);
         }},
        // A writer that stopped just short of the end mark leaves a whole picture.
        {"JpegWithoutItsEndMark", ".jpg", true,
         [] { return withoutItsLast(goodJpeg(64, 64), kEndMarkBytes); }},
        {"ProgressiveJpegWithoutItsEndMark", ".jpg", true,
         [] { return withoutItsLast(goodJpeg(64, 64, true), kEndMarkBytes); }},
        {"RestartJpegWithoutItsEndMark", ".jpg", true,
         [] { return withoutItsLast(restartJpeg(), kEndMarkBytes); }},
        {"JpegWithoutTheLastByteOfItsEndMark", ".jpg", true, [] { return withoutItsLast(restartJpeg(), 1); }},
        {"PngWithoutItsEndChunk", ".png", true,
         [] { return withoutItsLast(goodPng(kSide, kSide), kEndChunkBytes); }},
        {"PngWithoutTheLastByteOfItsEndChunk", ".png", true,
         [] { return withoutItsLast(goodPng(kSide, kSide), 1); }},
        // One that stopped earlier does not.
        {"ProgressiveJpegCutBetweenScans", ".jpg", false, &progressiveJpegCutBetweenScans},
        {"RestartJpegCutAtARestart", ".jpg", false, &restartJpegCutAtARestart},
        {"PngCutAfterAWholeDataChunk", ".png", false, &pngCutAfterAWholeDataChunk},
        {"PngWithoutTheEndOfItsStream", ".png", false, &pngWithoutTheEndOfItsStream},
        {"PngWithAWrongChecksumOfItsStream", ".png", false, &pngWithAWrongChecksumOfItsStream},
        // A bit of its pixel data flipped, which the chunk's CRC tells.
        {"PngWithADamagedDataChunk", ".png", false,
         [] {
             std::string bytes = goodPng(kSide, kSide);
             // The length and the type are the first eight bytes, so this is the chunk's first
             // byte of data; its CRC is left as it was.
             bytes[chunkAt(bytes, "IDAT") + 8] ^= 1;
             return bytes;
         }},
        {"SvgAsPng", ".png", false,
         [] {
             return std::string(
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="9000" height="9000"><rect width="9000" height="9000" fill="red"/></svg>)");
         }},
        // A frame header, a scan and an end mark make it look like a small JPEG to a segment walker.
        {"SvgAfterAJpegStart", ".jpg", false,
         [] {
             // The suffix gives the literal its full length; without it the view would end at the
             // first zero byte.
             return text(
                 {"\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x08\x00\x08\x01\x01\x11\x00\xFF\xDA\xFF\xD9"sv,
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="9000" height="9000"><rect width="9" height="9"/></svg>)"});
         }},
        {"BmpAsJpg", ".jpg", false,
         [] {
             // A header of 54 bytes and no pixels. The lowest byte comes first, so 28 23 is
             // 0x2328, a width and height of 9000.
             return text({"BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x28\x23\0\0\x28\x23\0\0\1\0\x20\0"sv,
                          std::string(24, '\0')});
         }},
        {"GifAsPng", ".png", false,
         [] {
             // Declares 9000 by 9000 in the same byte order, for the screen and again for the one
             // image in it.
             return text(
                 {"GIF89a\x28\x23\x28\x23\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0\x28\x23\x28\x23\0\2\2D\1\0;"sv});
         }},
        {"PngHeaderOf10000x4000", ".png", false, [] { return pngOfZeros(10000, 4000); }},
        {"PngOf8192x3906", ".png", false, [] { return pngOfZeros(8192, 3906); }},
        {"PngOf4096x1", ".png", true, [] { return pngOfZeros(4096, 1); }},
        {"zTXtOf256MB", ".png", true,
         [] {
             // The keyword ends with a zero, and the second zero is the compression method; the
             // zlib stream follows.
             return goodPngWith(kSide, kSide, "zTXt", text({"Comment\0\0"sv, deflatedZeros(kInflated)}));
         }},
        {"iTXtOf256MB", ".png", true,
         [] {
             // After the keyword's zero come the flag for compressed text, the method, and an
             // empty language and an empty translated keyword, each just its closing zero.
             return goodPngWith(kSide, kSide, "iTXt",
                                text({"Comment\0\1\0\0\0"sv, deflatedZeros(kInflated)}));
         }},
        {"iCCPOf256MB", ".png", true,
         [] {
             // A profile is laid out like the compressed text above: name, zero, method and
             // stream.
             return goodPngWith(kSide, kSide, "iCCP", text({"Profile\0\0"sv, deflatedZeros(kInflated)}));
         }},
        {"Rgba8", ".png", true, [] { return goodPng(kSide, kSide); }},
        {"Rgb16", ".png", true,
         [] { return goodPng(kSide, kSide, {.colourType = PNG_COLOR_TYPE_RGB, .bitDepth = 16}); }},
        {"Palette", ".png", true,
         [] { return goodPng(kSide, kSide, {.colourType = PNG_COLOR_TYPE_PALETTE}); }},
        {"GreyWithAlpha", ".png", true,
         [] { return goodPng(kSide, kSide, {.colourType = PNG_COLOR_TYPE_GRAY_ALPHA}); }},
        {"Interlaced", ".png", true, [] { return goodPng(40, 30, {.interlaced = true}); }},
        {"BaselineJpeg", ".jpg", true, [] { return goodJpeg(40, 30); }},
        {"ProgressiveJpeg", ".jpg", true, [] { return goodJpeg(40, 30, true); }},
        {"CmykJpeg", ".jpg", true, [] { return writeJpeg(40, 30, {.channels = 4}); }},
        {"PngUnderAJpgName", ".jpg", true, [] { return goodPng(kSide, kSide); }},
    };
    return cases;
}

}  // namespace test::pictures
