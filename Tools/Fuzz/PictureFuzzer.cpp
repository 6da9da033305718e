// Feeds any bytes to the picture decoder, as a download from outside reaches it: whole, and in reduced bands.

#include <chrono>

#include "Platform/Render/Image.h"
#include "Platform/Storage/Files.h"
#include "Tests/Support/Pictures.h"
#include "Tools/Fuzz/Fuzzer.h"

using namespace platform;

namespace {

constexpr int kKeptSide = 16;
// Of the input that the fuzzer is run with.
constexpr std::size_t kLongestInput = 256 << 10;
// Of each of the two decodes of a unit, so that it ends well within the fuzzer's time-out of 2 s unless the
// decoders fail to stop in time.
constexpr auto kMostTime = std::chrono::milliseconds(600);

}  // namespace

std::string sampleInput() {
    Image image(3, 2, Color::hex(0x336699));
    image.at(1, 1) = {0, 0, 0, 0};
    require(image.savePng("sample.png"));
    return *files::read("sample.png");
}

// Small forms of the pictures that cost the decoders most.
std::vector<std::string> costlyInputs() {
    return test::pictures::smallCostlyPictures(kLongestInput);
}

void tryInput(std::string_view bytes) {
    const auto whole = Image::decode(bytes, {.mostTime = kMostTime});
    if (whole) {
        const auto declared = Image::measure(bytes);
        require(declared && whole->size() == *declared && Reading::allows(*declared));
        require(whole->pixels.size() == static_cast<std::size_t>(whole->width) * whole->height);
    }

    const auto start = std::chrono::steady_clock::now();
    ImageReader reader(std::string(bytes), {.keptSide = kKeptSide, .mostTime = kMostTime});
    require(Reading::allows(reader.size()));
    const Size held = reader.heldSize();
    require(std::max(held.width, held.height) ==
            std::min<float>(kKeptSide, std::max(reader.size().width, reader.size().height)));
    int rows = 0;
    while (const auto band = reader.next()) {
        require(band->width == reader.heldSize().width && band->height > 0);
        rows += band->height;
    }
    require(rows <= reader.heldSize().height);
    // Unless this decode was stopped for its time, which its thread cannot have taken in less on the wall.
    const bool inTime = std::chrono::steady_clock::now() - start < kMostTime;
    if (whole && inTime) require(rows == reader.heldSize().height);
}
