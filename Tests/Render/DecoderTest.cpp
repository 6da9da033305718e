#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "Platform/Base/ThreadTime.h"
#include "Platform/Render/Image.h"
#include "Tests/Support/Pictures.h"

using namespace platform;
using namespace test::pictures;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kPrompt = std::chrono::seconds(5);

float longer(Size size) {
    return std::max(size.width, size.height);
}

// Each comes to a decision promptly, without guessing at any other format.
TEST(Decoder, TakesOnlyWholePngAndJpegWithinTheOutsideLimit) {
    for (const Case& row : outsideCases()) {
        const std::string bytes = row.make();
        const auto start = Clock::now();
        const auto image = Image::decode(bytes);
        EXPECT_LT(Clock::now() - start, kPrompt) << row.name;
        EXPECT_EQ(image.has_value(), row.shows) << row.name;
        if (image) {
            EXPECT_EQ(image->size(), Image::measure(bytes)) << row.name;
        }
    }
}

// A decode stops this soon after it is abandoned or its time is up; 50 ms when optimized.
constexpr auto kMostToStop = std::chrono::milliseconds(50 * Reading::kSlownessPercent / 100);
// Of the thread's own time: the work that a decode as a head may do takes the optimized build at most about
// 0.9 s, and it measures in 0.2 ms.
constexpr auto kMostDecodeTime = std::chrono::milliseconds(1000 * Reading::kSlownessPercent / 100);
constexpr auto kMostMeasureTime = std::chrono::milliseconds(20);

template <typename Work>
std::chrono::nanoseconds threadTimeOf(Work work) {
    const auto start = threadTime();
    work();
    return threadTime() - start;
}

// Decoded as a head is, with no bound of its time: taken or refused by the work that it counts alone, so
// that any machine at any load takes the same, within the time and the working memory, and measured at once.
// Given less time, each takes no more of its thread's time than that.
TEST(Decoder, BoundsTheWorkOfTheCostliestPictures) {
    constexpr auto kLittleTime = std::chrono::milliseconds(100);
    std::vector<Case> rows = costlyCases();
    rows.push_back({"PngOfEmptyBlocksAmongItsRows", ".png", false, &pngOfEmptyBlocksAmongItsRows});
    for (const Case& row : rows) {
        const std::string bytes = row.make();
        ASSERT_LE(bytes.size(), std::size_t{16} << 20) << row.name;
        std::optional<Size> declared;
        EXPECT_LT(threadTimeOf([&] { declared = Image::measure(bytes); }), kMostMeasureTime) << row.name;

        std::optional<ImageReader> reader;
        std::optional<Image> image;
        const auto decoding = threadTimeOf([&] {
            reader.emplace(bytes, Reading{.keptSide = kHeadSide, .mostTime = Reading::kUntimed});
            image = reader->rest();
        });
        EXPECT_LT(decoding, kMostDecodeTime) << row.name;
        EXPECT_EQ(image.has_value(), row.shows) << row.name;
        const auto taken =
            threadTimeOf([&] { Image::decode(bytes, {.keptSide = kHeadSide, .mostTime = kLittleTime}); });
        EXPECT_LT(taken, kLittleTime + kMostToStop) << row.name;
        if (!image) continue;
        EXPECT_EQ(reader->size(), declared) << row.name;
        EXPECT_EQ(longer(image->size()), std::min<float>(kHeadSide, longer(reader->size()))) << row.name;
    }
}

// Keeps the thread busy for that much of its own time.
void workFor(std::chrono::nanoseconds time) {
    const auto start = threadTime();
    while (threadTime() - start < time) {
    }
}

// Read a band at a time, as the game's own art is, with other work on the thread between the bands, which
// together take more than the decode is given: only the time inside the decode's calls counts.
TEST(Decoder, CountsOnlyTheTimeSpentInsideItsOwnCalls) {
    constexpr auto kGiven = std::chrono::milliseconds(200 * Reading::kSlownessPercent / 100);
    constexpr int kSide = 2000;
    const std::string bytes = goodJpeg(kSide, 600);
    const Image whole = *Image::decode(bytes);
    ImageReader reader(bytes, {.mostTime = kGiven});
    std::vector<Color> pixels;
    workFor(kGiven / 2);
    while (const auto band = reader.next()) {
        pixels.insert(pixels.end(), band->pixels.begin(), band->pixels.end());
        workFor(kGiven / 2);
    }
    EXPECT_EQ(pixels.size() / kSide, 600u);
    EXPECT_TRUE(pixels == whole.pixels);
}

// Whatever no count of work sees still meets the net of the thread's time: a picture within every count,
// given less time than it takes, is refused once its time is up.
TEST(Decoder, RefusesWhatTakesLongerThanItIsGiven) {
    constexpr auto kGiven = std::chrono::milliseconds(200);
    const std::string costly = std::ranges::find(costlyCases(), "PngOfLiteralsOnly", &Case::name)->make();
    std::optional<Image> image;
    const auto taken =
        threadTimeOf([&] { image = Image::decode(costly, {.keptSide = kHeadSide, .mostTime = kGiven}); });
    EXPECT_FALSE(image);
    EXPECT_GT(taken, kGiven);
    EXPECT_LT(taken, kGiven + kMostToStop);
    EXPECT_TRUE(Image::decode(costly, {.keptSide = kHeadSide})) << "a valid picture";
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

// Held whole, 4096 x 4096 would take twice the working memory; held as a head, it takes a little of it.
TEST(Decoder, RefusesWhatItCannotHoldWithinTheWorkingMemory) {
    const std::string zeros = pngOfZeros(4096, 4096);
    EXPECT_FALSE(Image::decode(zeros));
    EXPECT_TRUE(Image::decode(zeros, {.keptSide = 1024}));
    EXPECT_TRUE(Image::decode(pngOfZeros(2048, 2048)));
}

// A real picture has a few dozen chunks or segments before its pixels, and a few stray bytes between them.
TEST(Decoder, RefusesMoreChunksOrSegmentsBeforeThePixelsThanItMeasuresCheaply) {
    constexpr std::size_t kFewerThanTheMost = Reading::kMostSegmentsBeforePixels - 16;
    constexpr std::size_t kMoreThanTheMost = Reading::kMostSegmentsBeforePixels + 1;
    constexpr std::size_t kMostStrayBytes = 64 << 10;
    const auto withStrayBytesBeforeTheScan = [](std::size_t count) {
        std::string jpeg = goodJpeg(8, 8);
        return jpeg.insert(jpeg.find("\xFF\xDA"), std::string(count, '\x01'));
    };
    EXPECT_TRUE(Image::decode(pngWithChunksBeforeItsPixels(kFewerThanTheMost)));
    EXPECT_TRUE(Image::decode(jpegWithCommentsBeforeItsPixels(kFewerThanTheMost)));
    EXPECT_TRUE(Image::decode(withStrayBytesBeforeTheScan(kMostStrayBytes)));
    for (const std::string& bytes :
         {pngWithChunksBeforeItsPixels(kMoreThanTheMost), jpegWithCommentsBeforeItsPixels(kMoreThanTheMost),
          withStrayBytesBeforeTheScan(kMostStrayBytes + 1)}) {
        EXPECT_FALSE(Image::measure(bytes));
        EXPECT_FALSE(Image::decode(bytes));
    }
}

// What is shown reduced is the mean of what the whole would show, at the kept side.
TEST(Decoder, ReducesToTheKeptSide) {
    for (const std::string& bytes :
         {goodJpeg(400, 200), goodPng(400, 200), goodPng(400, 200, {.interlaced = true})}) {
        constexpr Size held{130, 65};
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

// Whatever the size, what is held is what shows at the kept side, and no more.
TEST(Decoder, HoldsNoMoreThanTheKeptSide) {
    for (const int kept : {1, 100, kHeadSide, 1024}) {
        for (const int side : {kept - 1, kept, kept + 1, 2 * kept - 1, 2 * kept, 3 * kept - 1, 4095, 4096}) {
            if (side < 1 || side > Reading::kLongestSide) continue;
            for (const std::string& bytes : {pngOfZeros(side, 3), goodJpeg(side, 8)}) {
                ImageReader reader(bytes, {.keptSide = kept});
                const Size held = reader.heldSize();
                EXPECT_EQ(held.width, std::min(kept, side)) << side << " kept at " << kept;
                EXPECT_GE(held.height, 1) << side << " kept at " << kept;
                const auto image = reader.rest();
                ASSERT_TRUE(image) << side << " kept at " << kept;
                EXPECT_EQ(image->size(), held) << side << " kept at " << kept;
            }
        }
    }
}

// An interlaced PNG is reduced pass by pass, to what the same picture stored in rows gives.
TEST(Decoder, ReducesAnInterlacedPictureAsOneStoredInRows) {
    const Reading reading{.keptSide = 50};
    const auto rows = Image::decode(goodPng(301, 203), reading);
    const auto passes = Image::decode(goodPng(301, 203, {.interlaced = true}), reading);
    ASSERT_TRUE(rows && passes);
    EXPECT_TRUE(rows->pixels == passes->pixels);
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

// The game closes while the costliest pictures decode: each stops soon after, and is refused.
TEST(Decoder, StopsAndRefusesOnceAbandoned) {
    constexpr auto kDecoding = std::chrono::milliseconds(100);
    constexpr auto kMostToStopAWait =
        std::chrono::milliseconds(500);  // on the wall, with the thread's own start
    const auto costly = [](std::string_view name) {
        return std::ranges::find(costlyCases(), name, &Case::name)->make;
    };
    const std::pair<std::string_view, std::function<std::string()>> pictures[] = {
        {"PngOfLiteralsOnly", costly("PngOfLiteralsOnly")},
        {"RefinedProgressiveJpegAtTheBounds", costly("RefinedProgressiveJpegAtTheBounds")},
        {"PngOfEmptyBlocksAmongItsRows", &pngOfEmptyBlocksAmongItsRows}};
    for (const auto& [name, make] : pictures) {
        std::string bytes = make();
        const std::atomic<bool> alreadyAbandoned = true;
        EXPECT_FALSE(Image::decode(bytes, {.keptSide = kHeadSide, .abandoned = &alreadyAbandoned})) << name;

        std::atomic<bool> abandoned = false;
        auto decoded = std::async(std::launch::async, [&] {
            return ImageReader(std::move(bytes), {.keptSide = kHeadSide, .abandoned = &abandoned}).rest();
        });
        std::this_thread::sleep_for(kDecoding);
        abandoned = true;
        const auto abandonedAt = Clock::now();
        EXPECT_FALSE(decoded.get()) << name;
        EXPECT_LT(Clock::now() - abandonedAt, kMostToStopAWait) << name;
    }
}

}  // namespace
