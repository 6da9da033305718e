// Feeds any bytes to the picture decoder, as a download from outside reaches it: whole, and in reduced bands.

#include "Platform/Render/Image.h"
#include "Platform/Storage/Files.h"
#include "Tools/Fuzz/Fuzzer.h"

using namespace platform;

namespace {

constexpr int kKeptSide = 16;

}  // namespace

std::string sampleInput() {
    Image image(3, 2, Color::hex(0x336699));
    image.at(1, 1) = {0, 0, 0, 0};
    require(image.savePng("sample.png"));
    return *files::read("sample.png");
}

void tryInput(std::string_view bytes) {
    const auto whole = Image::decode(bytes);
    if (whole) {
        const auto declared = Image::measure(bytes);
        require(declared && whole->size() == *declared && Reading::allows(*declared));
        require(whole->pixels.size() == static_cast<std::size_t>(whole->width) * whole->height);
    }

    ImageReader reader(std::string(bytes), {.keptSide = kKeptSide});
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
    if (whole) require(rows == reader.heldSize().height);
}
