#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

#include "Platform/Render/Image.h"
#include "Tests/Support/Pictures.h"

using namespace platform;
using namespace test::pictures;

namespace {

constexpr auto kPrompt = std::chrono::seconds(5);

// Each comes to a decision promptly, without guessing at any other format.
TEST(Decoder, TakesOnlyWholePngAndJpegWithinTheOutsideLimit) {
    for (const Case& row : outsideCases()) {
        const std::string bytes = row.make();
        const auto start = std::chrono::steady_clock::now();
        const auto image = Image::decode(bytes);
        EXPECT_LT(std::chrono::steady_clock::now() - start, kPrompt) << row.name;
        EXPECT_EQ(image.has_value(), row.shows) << row.name;
        if (image) {
            EXPECT_EQ(image->size(), Image::measure(bytes)) << row.name;
        }
    }
}

TEST(Decoder, ReadsTheSizeWithTheLibrariesOwnHeaderReaders) {
    const auto hidden = std::ranges::find(outsideCases(), "FillByteHidesAFrameOf10000x4000", &Case::name);
    EXPECT_EQ(Image::measure(hidden->make()), (Size{10000, 4000})) << "past the fill byte";
    EXPECT_EQ(Image::measure(pngOfZeros(4097, 2)), (Size{4097, 2}));
    EXPECT_FALSE(Image::decode(pngOfZeros(4097, 2)));
    EXPECT_FALSE(Image::decode(pngOfZeros(2, 4097)));
    EXPECT_TRUE(Image::decode(pngOfZeros(4096, 2)));
    EXPECT_FALSE(Image::measure("\xFF\xD8<svg/>"));
}

// What is shown reduced is the mean of what the whole would show, at a size that still covers the longer
// side.
TEST(Decoder, ReducesByAWholeFactorWhileTheLongerSideStaysAtLeastTheKeptSide) {
    for (const auto& [bytes, held] : {std::pair{goodJpeg(400, 200), Size{150, 75}},
                                      {goodPng(400, 200), Size{134, 67}},
                                      {goodPng(400, 200, {.interlaced = true}), Size{134, 67}}}) {
        ImageReader reader(bytes, {.keptSide = 130});
        EXPECT_EQ(reader.size(), (Size{400, 200}));
        EXPECT_EQ(reader.heldSize(), held);
        const auto reduced = reader.rest();
        ASSERT_TRUE(reduced);
        EXPECT_EQ(reduced->size(), held);
        const Image whole = *Image::decode(bytes);
        const auto mean = [](const Image& image) {
            double sum = 0;
            for (const Color pixel : image.pixels) sum += pixel.r + pixel.g + pixel.b + pixel.a;
            return sum / image.pixels.size();
        };
        EXPECT_NEAR(mean(*reduced), mean(whole), 3);
    }
}

// A JPEG comes a band at a time too, each band once.
TEST(Decoder, AJpegComesInBands) {
    const std::string bytes = goodJpeg(1000, 700, true);
    const Image whole = *Image::decode(bytes);
    ImageReader reader(bytes);
    std::vector<Color> pixels;
    int bands = 0;
    for (auto band = reader.next(); band; band = reader.next(), ++bands)
        pixels.insert(pixels.end(), band->pixels.begin(), band->pixels.end());
    EXPECT_EQ(bands, 3);
    EXPECT_TRUE(pixels == whole.pixels);
}

}  // namespace
