/*
 * Draws small scenes offscreen, reads the pixels back and checks their colours, along with the
 * counts of draw calls and glyphs. The tests on Drawing put nodes at known places in an empty
 * scene and ask for the colour at a point, which draws a new frame first. Those that need time to
 * pass also step the stage. The last tests measure labels and decode image bytes without a
 * surface.
 */
#include <gmock/gmock.h>

#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Render/ClipNode.h"
#include "Platform/Render/Label.h"
#include "Platform/Render/RadialProgress.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/Surface.h"
#include "Platform/Scene/Input.h"
#include "Platform/Storage/Files.h"
#include "Platform/Widgets/Button.h"
#include "Tests/Support/Frames.h"

using namespace platform;
using testing::ElementsAre;

namespace {

constexpr Color kRed = Color::hex(0xFF0000), kGreen = Color::hex(0x00FF00), kBlue = Color::hex(0x0000FF);

// GoogleTest builds this anew for each test. The frame and the surface are both 200 by 100, so one
// scene unit is one pixel.
class Drawing : public testing::Test {
protected:
    Drawing() {
        std::string problem;
        Stage::get().setFrameSize({200, 100});
        surface = Surface::openOffscreen({200, 100}, problem);
        if (!surface) throw std::runtime_error(problem);
        scene = test::runEmptyScene();
    }

    // The pointer returned stays good as long as the tree holds the node, since the Ref passed in
    // ends with the call.
    template <class T>
    T* add(Ref<T> node, Vec2 position, Node* parent = nullptr) {
        node->setPosition(position);
        (parent ? parent : scene)->addChild(node);
        return node;
    }

    // Scene points count y from the bottom and image rows from the top, so y 12 is row 87. Each
    // call draws a frame, which matters where draw calls or glyphs are counted.
    Color colorAt(int x, int y) {
        surface->draw();
        return surface->readPixels().at(x, 99 - y);
    }

    static Ref<Sprite> square(Texture* texture) { return Sprite::create(Picture::whole(texture)); }

    std::unique_ptr<Surface> surface;
    Scene* scene;
};

TEST_F(Drawing, BatchesMergeOnlyWhereTheOrderCannotShow) {
    const auto red = make<Texture>(Image(20, 20, kRed)), green = make<Texture>(Image(20, 20, kGreen));
    for (int i = 0; i < 6; ++i) add(square(i % 2 ? green : red), {15 + 30.0f * i, 20});
    surface->draw();
    EXPECT_EQ(surface->renderer().drawCalls(), 2);

    // This red covers x 40 to 60 and lies over the green at 45, which covers 35 to 55; the next
    // green covers 45 to 65 and lies over both. Three calls can keep that order: the first greens,
    // then the reds, then the last green.
    add(square(red), {50, 25});
    add(square(green), {55, 30});
    EXPECT_EQ(colorAt(38, 12), kGreen);
    EXPECT_EQ(colorAt(42, 17), kRed);
    EXPECT_EQ(colorAt(50, 25), kGreen);
    EXPECT_EQ(surface->renderer().drawCalls(), 3);
}

TEST_F(Drawing, AStencilAndASectorShowOnlyTheirShape) {
    auto* clip = add(make<ClipNode>(Sprite::create("Public/disc.png")), {50, 50});
    add(Sprite::create({90, 90}, kBlue), {}, clip);
    auto* ring = add(RadialProgress::create(Picture::whole(make<Texture>(Image(80, 80, kGreen)))), {150, 50});
    ring->setReversed(true);
    ring->setPercent(25);

    // The first point is 25 above the centre, inside the disc. The second is 28 right and 28 up,
    // about 40 away: within the blue square of 90 but outside the disc, so it is cut.
    EXPECT_EQ(colorAt(50, 75), kBlue);
    EXPECT_EQ(colorAt(78, 78), kBlack);
    // A quarter, reversed, runs from the top towards the left, so the upper left of the square is
    // filled and its neighbours stay empty.
    EXPECT_EQ(colorAt(115, 85), kGreen);
    EXPECT_EQ(colorAt(160, 60), kBlack);
    EXPECT_EQ(colorAt(140, 40), kBlack);
}

TEST_F(Drawing, ARenderTargetKeepsUpAndDown) {
    const auto mark = Sprite::create({10, 10}, kRed);
    // The 40 by 40 target has its lower left corner at the scene's origin, so the mark shows at
    // its own coordinates. Upside down it would land at y 40 - 35 = 5, which must be black.
    mark->setPosition({5, 35});
    add(square(make<Texture>(Size{40, 40}, std::vector<Ref<Node>>{mark})), {20, 20});
    EXPECT_EQ(colorAt(5, 35), kRed);
    EXPECT_EQ(colorAt(5, 5), kBlack);
}

TEST_F(Drawing, TextSurvivesAPurgeOfTheGlyphs) {
    add(Label::create("I", kBoldFont, 80), {50, 50})->setColor(kGreen);
    EXPECT_EQ(colorAt(50, 50), kGreen);
    Font::purgeGlyphs();
    add(Label::create("一", kRegularFont, 80), {150, 50});
    EXPECT_EQ(colorAt(50, 50), kGreen);
}

std::string distinctCharacters(char32_t first, std::size_t count) {
    std::string text;
    for (char32_t character = first; character < first + count; ++character) utf8::append(text, character);
    return text;
}

// Text that comes and goes, of 20,000 characters in all, leaves what stays in view as it was, and each of
// its glyphs is drawn once: in the frame that it first shows, or in the next one when the atlas was full.
TEST_F(Drawing, TheGlyphsInViewStayWhileManyOthersComeAndGo) {
    // One past U+4E00, the 一 that stays in view: were it among the passing characters, its glyph
    // would exist already and the count of new ones would fall short.
    constexpr char32_t kFirst = U'\u4E01';
    constexpr std::size_t kCharacters = 20'000, kAtOnce = 500, kMostBytes = 12 << 20;
    add(Label::create("I", kBoldFont, 80), {50, 60})->setColor(kGreen);
    add(Label::create("一", kRegularFont, 18), {150, 60});
    surface->draw();
    const Font::AtlasFigures before = Font::atlasFigures();
    for (std::size_t start = 0; start < kCharacters; start += kAtOnce) {
        auto* passing =
            add(Label::create(distinctCharacters(kFirst + start, kAtOnce), kRegularFont, 18), {100, 10});
        int frames = 0;
        // Each pass draws a frame, until the glyphs drawn since the beginning reach this round's
        // total: 500 in the first round, 20,000 in the fortieth. The cap of five frames keeps a
        // failure from looping forever.
        for (; Font::atlasFigures().drawnGlyphs - before.drawnGlyphs < start + kAtOnce && frames < 5;
             ++frames)
            EXPECT_EQ(colorAt(50, 60), kGreen);
        EXPECT_LE(frames, 2);
        scene->removeChild(passing);
    }
    const Font::AtlasFigures after = Font::atlasFigures();
    EXPECT_EQ(after.drawnGlyphs - before.drawnGlyphs, kCharacters);
    EXPECT_LT(after.keptGlyphs, kCharacters / 4);
    EXPECT_LE(after.bytes, kMostBytes);
    surface->draw();
    EXPECT_EQ(Font::atlasFigures().drawnGlyphs, after.drawnGlyphs);

    // Even a text that the atlas cannot hold whole takes nothing from the rest.
    add(Label::create(distinctCharacters(kFirst, 3 * kCharacters / 10), kRegularFont, 18), {100, 10});
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(colorAt(50, 60), kGreen);
    EXPECT_LE(Font::atlasFigures().bytes, kMostBytes);
}

// A text of more different letters than the atlas holds is drawn as far as it fits, once: no frame draws its
// letters again only to have them refused, and the rest of the screen still shows.
TEST_F(Drawing, ATextThatTheAtlasCannotHoldIsDrawnAsFarAsItFitsOnce) {
    constexpr std::size_t kCharacters = 20'000;
    constexpr int kFrames = 10;
    add(Label::create("I", kBoldFont, 80), {50, 60})->setColor(kGreen);
    auto* text = add(Label::create(distinctCharacters(U'\u4E01', kCharacters), kRegularFont, 18), {100, 10});
    text->set(&TextStyle::maxWidth, 200);
    std::vector<Font::AtlasFigures> figures;
    for (int frame = 0; frame < kFrames; ++frame) {
        EXPECT_EQ(colorAt(50, 60), kGreen);
        figures.push_back(Font::atlasFigures());
    }
    EXPECT_GT(figures.back().keptGlyphs, kCharacters / 10) << "what fits is shown";
    EXPECT_LT(figures.back().wastedGlyphs, 20u) << "a build draws at most one glyph that finds no room";
    // Compares the tenth frame with the sixth: no glyph may be drawn in the last four.
    EXPECT_EQ(figures.back().drawnGlyphs, figures[kFrames / 2].drawnGlyphs) << "and then it rests";
}

// An opaque plate, and a glow that only shows over it.
TEST_F(Drawing, APressFadesInAGlowOverTheFaceUnlessTheFaceIsRaisedAboveIt) {
    // The buttons differ in raisesFace alone, true at the second place, where the glow lies behind
    // the opaque plate and must not brighten it.
    const Vec2 over{50, 50}, under{150, 50};
    for (const Vec2 place : {over, under}) {
        auto* button = add(Button::create("Png/LoginScene/button_blue.png"), place);
        button->setSize({90, 56});
        button->setPressEffect({.backgroundPicture = "Png/LoginScene/Login_anjianxiaoguo.png",
                                .mode = PressEffect::Mode::Fade,
                                .raisesFace = place == under});
    }
    const auto brightness = [&](Vec2 place) {
        const Color color = colorAt(static_cast<int>(place.x), static_cast<int>(place.y));
        return color.r + color.g + color.b;
    };
    // Reads the brightness while the finger is still down, then lets go. The glow takes time to
    // fade afterwards, so step before expecting the button at rest.
    const auto pressed = [&](Vec2 place, double seconds) {
        Input::get().touch(TouchPhase::Began, place);
        test::stepSeconds(seconds);
        const int shown = brightness(place);
        Input::get().touch(TouchPhase::Ended, place);
        return shown;
    };

    const int atRest = brightness(over);
    EXPECT_EQ(brightness(under), atRest);
    const int halfway = pressed(over, 0.025);
    test::stepSeconds(0.1);
    EXPECT_EQ(brightness(over), atRest);
    const int lit = pressed(over, 0.1);
    const int hidden = pressed(under, 0.1);
    EXPECT_GT(halfway, hidden);
    EXPECT_GT(lit, halfway);
    EXPECT_LE(hidden, atRest) << "behind the plate, and the plate darkens";
    test::stepSeconds(0.1);
    EXPECT_EQ(brightness(over), atRest);
}

// Read ahead on the background thread, and drawn before that is done, it shows what a whole decode gives.
TEST_F(Drawing, APictureReadInBandsShowsAsItDecodes) {
    for (const char* file : {"Image/GameScene0.png", "Background/GamePublic_bg.jpg"}) {
        const Image whole = *Image::decode(*files::readResource(file));
        // Shows the picture alone, 100 units wide. The scale is the same for each texture of a
        // file, so whole frames can be compared.
        const auto showAlone = [&](Texture* texture) {
            scene->removeAllChildren();
            add(square(texture), {100, 50})->setScale(100 / whole.size().width);
            surface->draw();
            return surface->readPixels().pixels;
        };
        const auto expected = showAlone(make<Texture>(whole));

        Texture* loaded = nullptr;
        textures::loadAsync(file, [&](Texture* texture) { loaded = texture; });
        EXPECT_TRUE(showAlone(textures::load(file)) == expected) << file;
        // Each turn lets the background work finish and then steps a frame. The limit of 100 turns
        // a callback that never comes into a failure, not a hang.
        for (int frame = 0; frame < 100 && !loaded; ++frame) waitForBackgroundWork(), test::stepFrames();
        ASSERT_TRUE(loaded) << file;
        EXPECT_TRUE(loaded->isUploaded());
        EXPECT_EQ(loaded->isOpaque(), whole.isOpaque()) << file;
        EXPECT_TRUE(showAlone(loaded) == expected) << file;
    }
}

// It has its declared size at once, and its pixels a frame later; past the limit it is no picture.
TEST_F(Drawing, APictureFromOutsideIsDecodedAside) {
    const std::string file = files::writablePath() + "outside.png",
                      tooLarge = files::writablePath() + "large.png";
    // The second picture has 4,097 pixels in all against 4.5 million in the first, so what is
    // refused is the length of a side, not the area.
    ASSERT_TRUE(Image(3000, 1500, kGreen).savePng(file) && Image(4097, 1, kGreen).savePng(tooLarge));
    const Ref<Texture> texture = textures::load(file);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), (Size{3000, 1500}));
    // At 0.05 the picture is 150 by 75 and reaches from y 12.5 to 87.5, so the point at y 88 stays
    // black just above it.
    add(square(texture), {100, 50})->setScale(0.05f);
    EXPECT_EQ(colorAt(100, 50), kBlack);
    test::stepFrames();
    EXPECT_EQ(colorAt(100, 50), kGreen);
    EXPECT_EQ(colorAt(100, 88), kBlack);
    EXPECT_EQ(textures::load(tooLarge), nullptr);
}

// A stored picture that turns out damaged once it is read shows the picture given in its place, cut the same
// way, and is forgotten, so that the next showing looks again.
TEST_F(Drawing, AMaskedPictureFromOutsideThatIsNoPictureShowsTheOneInItsPlace) {
    constexpr const char* kMask = "Default/Mask192.png";
    constexpr const char* kInstead = "Default/Head_Dm.png";
    const std::string png = *files::readResource("Default/Head_Df.png");
    const std::string file = files::writablePath() + "damaged.png";
    // Half a PNG still has its header, so a texture can be returned at first; the damage shows
    // when the pixels are decoded.
    ASSERT_TRUE(files::write(file, png.substr(0, png.size() / 2)));
    const auto showAlone = [&](Texture* texture) {
        scene->removeAllChildren();
        add(square(texture), {100, 50})->setScale(0.5f);
        surface->draw();
        return surface->readPixels().pixels;
    };
    const auto expected = showAlone(textures::loadMasked(kInstead, kMask));

    const Ref<Texture> damaged = textures::loadMasked(file, kMask, kInstead);
    ASSERT_TRUE(damaged);
    for (int frame = 0; frame < 10; ++frame) waitForBackgroundWork(), test::stepFrames();
    EXPECT_TRUE(showAlone(damaged) == expected);
    EXPECT_FALSE(files::fileExists(file));
}

TEST(Label, BreaksCutsOrShrinksWhatIsTooWide) {
    const float word = Label::create("mmmm", kRegularFont, 20)->size().width;
    // Each short word fills a line and the word of eight letters is cut into two of four, which
    // makes four lines. The style names no font or size, so this rests on the defaults matching
    // those measured above.
    const auto label = Label::create("mmmm mmmm mmmmmmmm", TextStyle{.maxWidth = word + 2});
    EXPECT_EQ(label->lineCount(), 4);
    for (const Overflow overflow : {Overflow::Ellipsis, Overflow::Shrink}) {
        label->set(&TextStyle::overflow, overflow);
        EXPECT_EQ(label->lineCount(), 1);
        EXPECT_LE(label->size().width, word + 2.01f);
    }
    EXPECT_EQ(Label::create("mm\n\xFF", TextStyle{.maxWidth = 1})->lineCount(), 3)
        << "a line takes at least one letter";
}

TEST(Image, ComesInBandsAsItDecodesWhole) {
    for (const auto& [file, bands] :
         {std::pair{"Image/GameScene0.png", 5}, {"Background/GamePublic_bg.jpg", 1}}) {
        const std::string bytes = *files::readResource(file);
        const Image whole = *Image::decode(bytes);
        ImageReader reader(bytes);
        EXPECT_EQ(reader.size(), whole.size()) << file;
        std::vector<Color> pixels;
        int count = 0;
        for (auto band = reader.next(); band; band = reader.next(), ++count) {
            EXPECT_EQ(band->width, whole.width);
            pixels.insert(pixels.end(), band->pixels.begin(), band->pixels.end());
        }
        EXPECT_EQ(count, bands) << file;
        EXPECT_TRUE(pixels == whole.pixels) << file;
    }

    const std::string bytes = *files::readResource("Image/GameScene0.png");
    // Where a whole decode refuses such data, the reader hands out the rows it could decode and
    // then ends early.
    ImageReader cutShort(bytes.substr(0, bytes.size() / 2));
    int rows = 0;
    while (const auto band = cutShort.next()) rows += band->height;
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, cutShort.size().height);
    EXPECT_EQ(ImageReader("no picture").next(), std::nullopt);
}

TEST(Image, RefusesWhatIsCutShortOrTooLarge) {
    for (const char* file : {"Default/Head_Dm.png", "Background/GamePublic_bg.jpg"}) {
        const std::string bytes = *files::readResource(file);
        EXPECT_EQ(Image::decode(bytes)->size(), Image::measure(bytes));
        EXPECT_FALSE(Image::decode(bytes.substr(0, bytes.size() / 2))) << file;
    }
    // A PNG keeps its width in the four bytes from offset 16, highest first, so this claims
    // 65,536. The length 4 is passed because a C string would end at the leading zero.
    EXPECT_FALSE(Image::decode(files::readResource("Default/Head_Dm.png")->replace(16, 4, "\0\1\0\0", 4)));
    EXPECT_EQ(Sprite::create("Public/no_such_frame.png"), nullptr);
    EXPECT_THAT(takeMissingResources(), ElementsAre("Public/no_such_frame.png"));
}

}  // namespace
