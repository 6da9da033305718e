#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Base/Utf8.h"
#include "Platform/Render/Label.h"
#include "Platform/Render/Surface.h"
#include "Platform/Widgets/TextField.h"
#include "Tests/Support/Frames.h"

using namespace platform;

namespace {

constexpr Size kFrame{400, 100};
constexpr float kSize = 40;
constexpr Vec2 kMiddle{200, 50};

// Thai in white on black.
class Thai : public testing::Test {
protected:
    Thai() {
        std::string problem;
        Stage::get().setFrameSize(kFrame);
        surface = Surface::openOffscreen(kFrame, problem);
        if (!surface) throw std::runtime_error(problem);
        scene = test::runEmptyScene();
    }

    Label* show(const std::string& text, float size = kSize) {
        const auto label = Label::create(text, kRegularFont, size);
        label->setPosition(kMiddle);
        scene->addChild(label);
        return label;
    }

    Image shot() {
        surface->draw();
        return surface->readPixels();
    }

    // The frame with that text alone on it.
    Image shotOf(const std::string& text) {
        Label* label = show(text);
        Image frame = shot();
        scene->removeChild(label);
        return frame;
    }

    static bool same(const Image& one, const Image& other) { return one.pixels == other.pixels; }

    // The highest row of the frame with light in it, counted from the bottom.
    static int topOfInk(const Image& frame) {
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (frame.at(x, y).g > 64) return frame.height - 1 - y;
            }
        }
        return -1;
    }

    static float widthOf(const std::string& text) {
        return Label::create(text, kRegularFont, kSize)->size().width;
    }

    std::unique_ptr<Surface> surface;
    Scene* scene;
};

// Thai letters come from a face that has them, not the box of a character that no face has; a vowel above
// and a tone mark above it stack on their consonant, and SARA AM puts its ring over the letter before it.
TEST_F(Thai, LettersDrawWithTheirMarksStackedOnThem) {
    const Image missing = shotOf("\u0378");
    for (const char* letter : {"\u0E01", "\u0E2A", "\u0E1B"})
        EXPECT_FALSE(same(shotOf(letter), missing)) << letter;

    const float consonant = widthOf("\u0E01");
    EXPECT_NEAR(widthOf("\u0E01\u0E35\u0E48"), consonant, 1) << "the marks take no room of their own";

    const int vowel = topOfInk(shotOf("\u0E01\u0E35"));              // กี
    const int toneOnVowel = topOfInk(shotOf("\u0E01\u0E35\u0E48"));  // กี่
    const int toneAlone = topOfInk(shotOf("\u0E01\u0E48"));          // ก่
    EXPECT_GT(toneOnVowel, vowel + 4) << "the tone mark stands over the vowel";
    EXPECT_GT(toneOnVowel, toneAlone + 4) << "and lower where no vowel is under it";

    const int tone = topOfInk(shotOf("\u0E19\u0E49"));          // น้
    const int withAm = topOfInk(shotOf("\u0E19\u0E49\u0E33"));  // น้ำ
    EXPECT_GT(withAm, tone + 4) << "the ring of SARA AM lifts the tone mark";
}

// A line of Thai, which has no blanks, breaks between its words, after a blank too where a word ends later.
TEST_F(Thai, ALineWithoutBlanksBreaksBetweenWords) {
    const struct {
        const char* text;
        const char* lastLine;
    } cases[] = {
        {"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A",
         "\u0E04\u0E23\u0E31\u0E1A"},  // สวัสดี|ครับ
        {"Hello \u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A", "\u0E04\u0E23\u0E31\u0E1A"},
        {"\u0E04\u0E23\u0E31\u0E1A hello", "hello"},
    };
    for (const auto& [text, lastLine] : cases) {
        Label* label = show(text);
        label->set(&TextStyle::maxWidth, label->size().width - 2);
        EXPECT_EQ(label->lineCount(), 2) << text;
        EXPECT_NEAR(label->endOfText().x, widthOf(lastLine), 1) << text;
        scene->removeChild(label);
    }

    // "I like to play pok deng with my friends", at a tenth of its width and at a third.
    const std::string sentence =
        "\u0E09\u0E31\u0E19\u0E0A\u0E2D\u0E1A\u0E40\u0E25\u0E48\u0E19\u0E44\u0E1E\u0E48\u0E1B\u0E4A\u0E2D"
        "\u0E01"
        "\u0E40\u0E14\u0E49\u0E07\u0E01\u0E31\u0E1A\u0E40\u0E1E\u0E37\u0E48\u0E2D\u0E19";
    const float whole = widthOf(sentence);
    for (const float share : {0.1f, 0.33f}) {
        Label* label = show(sentence);
        label->set(&TextStyle::maxWidth, whole * share);
        EXPECT_GT(label->lineCount(), 1 / share - 1) << share;
        EXPECT_LE(label->textSize().width, std::ceil(whole * share)) << share;
        scene->removeChild(label);
    }
}

// Latin, Thai, ideographs and an emoji in one label each come from their own face, as wide as alone.
TEST_F(Thai, MixesWithOtherScriptsInOneLabel) {
    const char* const parts[] = {"Hi ", "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", " \u4F60\u597D ", "😀"};
    std::string mixed;
    float sum = 0;
    for (const char* part : parts) {
        mixed += part;
        sum += Label::create(part, kRegularFont, kSize)->textSize().width;
    }
    EXPECT_NEAR(widthOf(mixed), sum, 4);
    const Image frame = shotOf(mixed);
    int coloured = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) coloured += frame.at(x, y).r > frame.at(x, y).b + 60;
    }
    EXPECT_GT(coloured, 100) << "the emoji shows in its own colours";
    EXPECT_FALSE(
        same(shotOf("\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35"), shotOf("\u0378\u0378\u0378\u0378\u0378\u0378")));
}

// While typing, a field whose text is too long for it shows its end, and drops its start by whole
// characters: no vowel, tone mark or accent is left without its letter.
TEST_F(Thai, AFieldShowingTheEndOfALongTextBeginsWithAWholeCharacter) {
    constexpr Size kField{200, 50};
    const auto fieldShot = [&](const std::string& text) {
        const auto field = make<TextField>();
        field->setSize(kField);
        field->setPosition(kMiddle);
        field->setStyle({.size = 24});
        scene->addChild(field);
        field->openKeyboard();
        field->setText(text);
        Image frame = shot();
        field->closeKeyboard();
        scene->removeChild(field);
        return frame;
    };
    for (const std::string syllable : {"\u0E01\u0E35\u0E48", "e\u0301", "\u0E19\u0E49\u0E33"}) {
        std::string text;
        for (int i = 0; i < 60; ++i) text += syllable;
        const auto label = Label::create(text, kRegularFont, 24);
        const std::size_t fitting = label->lettersWithin(kField.width) / utf8::length(syllable);
        std::string end;
        for (std::size_t i = 0; i < fitting; ++i) end += syllable;
        EXPECT_TRUE(same(fieldShot(text), fieldShot(end))) << syllable;
    }
}

}  // namespace
