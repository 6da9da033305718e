#include <gmock/gmock.h>

#include <fstream>

#include "Platform/Base/Utf8.h"
#include "Platform/Render/GlyphAtlas.h"
#include "Platform/Render/Label.h"
#include "Platform/Render/Surface.h"
#include "Tests/Support/Frames.h"

using namespace platform;

namespace {

constexpr Color kGreen = Color::hex(0x00FF00);
constexpr Size kFrame{400, 100};
constexpr float kSize = 40;

// Labels in green on black: a pixel with red or blue in it comes from a picture's own colours, which a
// letter, or the box of a missing one, never shows.
class Emoji : public testing::Test {
protected:
    Emoji() {
        std::string problem;
        Stage::get().setFrameSize(kFrame);
        surface = Surface::openOffscreen(kFrame, problem);
        if (!surface) throw std::runtime_error(problem);
        scene = test::runEmptyScene();
    }

    Label* show(const std::string& text, float size = kSize, Vec2 position = {200, 50}) {
        const auto label = Label::create(text, kRegularFont, size);
        label->setColor(kGreen);
        label->setPosition(position);
        scene->addChild(label);
        return label;
    }

    Image shot() {
        surface->draw();
        return surface->readPixels();
    }

    // Over the label's box: the share of pixels that hold red or blue, and the mean colour.
    struct Colours {
        float share = 0;
        Color mean;
    };
    static Colours coloursOf(const Image& shot, const Label& label) {
        constexpr int kSomeLight = 100;
        const Rect box = label.boxInWorld().intersection({{}, kFrame});
        int all = 0, coloured = 0;
        std::array<long, 3> sums{};
        for (int y = static_cast<int>(box.bottom()); y < static_cast<int>(box.top()); ++y) {
            for (int x = static_cast<int>(box.left()); x < static_cast<int>(box.right()); ++x) {
                const Color pixel = shot.at(x, static_cast<int>(kFrame.height) - 1 - y);
                ++all;
                coloured += std::max(pixel.r, pixel.b) >= kSomeLight;
                sums[0] += pixel.r, sums[1] += pixel.g, sums[2] += pixel.b;
            }
        }
        const auto mean = [all](long sum) { return static_cast<std::uint8_t>(sum / std::max(1, all)); };
        return {static_cast<float>(coloured) / std::max(1, all),
                {mean(sums[0]), mean(sums[1]), mean(sums[2])}};
    }

    static float widthOf(const std::string& text, float size = kSize) {
        return Label::create(text, kRegularFont, size)->size().width;
    }

    std::unique_ptr<Surface> surface;
    Scene* scene;
};

std::string distinctEmoji(char32_t first, std::size_t count) {
    std::string text;
    for (char32_t character = first; character < first + count; ++character) utf8::append(text, character);
    return text;
}

// A hand with its skin tone, a flag of two letters, a family of five characters joined, a heart that a
// variation selector makes an emoji, and a keycap: each shows as one picture, as wide as a face.
TEST_F(Emoji, EachClusterDrawsAsOnePictureInItsOwnColours) {
    const float one = widthOf("😀");
    EXPECT_GT(one, kSize) << "the face is a picture, not a box";
    const char* const clusters[] = {"👍",      "😀",       "👍🏽",      "🇹🇭", "👨‍👩‍👧",
                                    "❤️", "1️⃣", "🏳️‍🌈"};
    for (const char* cluster : clusters) {
        Label* label = show(cluster);
        EXPECT_FLOAT_EQ(label->size().width, one) << cluster;
        EXPECT_GT(coloursOf(shot(), *label).share, 0.15f) << cluster;
        scene->removeChild(label);
    }

    Label* hand = show("👍");
    const Color plain = coloursOf(shot(), *hand).mean;
    hand->setText("👍🏿");
    const Color dark = coloursOf(shot(), *hand).mean;
    EXPECT_GT(plain.r + plain.g, dark.r + dark.g + 60) << "the skin tone is part of the picture";

    Label* families = show("👨‍👩‍👧👨‍👩‍👧👨‍👩‍👧");
    families->set(&TextStyle::maxWidth, 1.5f * one);
    EXPECT_EQ(families->lineCount(), 3) << "a line breaks only between whole pictures";
}

// The letters around a picture keep their colour and place, and the label its width.
TEST_F(Emoji, TextAroundAPictureKeepsDrawing) {
    Label* mixed = show("mm😀mm", kSize, {100, 50});
    Label* letters = show("mm", kSize, {300, 50});
    EXPECT_NEAR(mixed->size().width, 2 * letters->size().width + widthOf("😀"), 1)
        << "widths are whole points";
    const Image frame = shot();
    const auto greenIn = [&](float left, float right) {
        int green = 0;
        for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x) {
            for (int y = 0; y < static_cast<int>(kFrame.height); ++y) {
                const Color pixel = frame.at(x, y);
                if (pixel.r == 0 && pixel.b == 0) green += pixel.g;
            }
        }
        return green;
    };
    const Rect box = mixed->boxInWorld();
    const float word = letters->size().width;
    const int lettersAlone = greenIn(300 - word / 2, 300 + word / 2);
    EXPECT_GT(lettersAlone, 100 * 255);
    EXPECT_NEAR(greenIn(box.left(), box.left() + word + 1), lettersAlone, lettersAlone / 20);
    EXPECT_NEAR(greenIn(box.right() - word - 1, box.right()), lettersAlone, lettersAlone / 20);
    EXPECT_GT(coloursOf(frame, *mixed).share, 0.05f);
    EXPECT_EQ(coloursOf(frame, *letters).share, 0);
}

// A chat of 60 different emoji is drawn a few pictures a frame, each once, and then rests. A text of more
// of them than the atlas holds shows what fits, leaves the rest of the screen as it was, and keeps to the
// atlas's bounds.
TEST_F(Emoji, PicturesKeepToTheAtlasAndItsFrames) {
    constexpr std::size_t kChat = 60, kMany = 1200;
    constexpr std::size_t kMostBytes = 16 << 20;  // letters and pictures
    constexpr int kPicturesAFrame = GlyphAtlas::kMostPicturesAFrame;
    show("I", 80, {20, 50});
    shot();
    const Font::AtlasFigures before = Font::atlasFigures();
    Label* chat = show(distinctEmoji(U'\U0001F600', kChat), 18);
    chat->set(&TextStyle::maxWidth, 300);
    std::vector<std::uint64_t> drawn;
    for (int frame = 0; frame < 6; ++frame) {
        shot();
        drawn.push_back(Font::atlasFigures().drawnGlyphs - before.drawnGlyphs);
    }
    EXPECT_THAT(drawn, testing::ElementsAre(kPicturesAFrame, 2 * kPicturesAFrame, 3 * kPicturesAFrame, kChat,
                                            kChat, kChat));
    EXPECT_GT(coloursOf(shot(), *chat).share, 0.2f);

    scene->removeChild(chat);
    Label* many = show(distinctEmoji(U'\U0001F300', kMany), 18);
    many->set(&TextStyle::maxWidth, 300);
    for (int frame = 0; frame < 200; ++frame) {
        const Image frameShot = shot();
        ASSERT_EQ(frameShot.at(20, 50), kGreen) << "frame " << frame;
    }
    const Font::AtlasFigures after = Font::atlasFigures();
    EXPECT_LE(after.bytes, kMostBytes);
    EXPECT_GT(after.keptGlyphs - before.keptGlyphs, 200u) << "what fits is shown";
    EXPECT_LT(after.wastedGlyphs - before.wastedGlyphs, 210u)
        << "a frame draws at most one that finds no room";
    shot();
    EXPECT_EQ(Font::atlasFigures().drawnGlyphs, after.drawnGlyphs) << "and then it rests";
}

// FreeType draws the pictures and HarfBuzz shapes them from one mapping of the font's file.
TEST_F(Emoji, TheFontFileIsMappedOnce) {
    show("👨\u200D👩\u200D👧 🇹🇭");
    shot();
    std::ifstream maps("/proc/self/maps");
    int mappings = 0;
    for (std::string line; std::getline(maps, line);) mappings += line.ends_with(kEmojiFont);
    EXPECT_EQ(mappings, 1);
}

}  // namespace
