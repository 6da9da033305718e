/*
 * Puts single controls into a panel on an empty scene, touches them or types into them, and checks
 * what they report and how they look. Handlers append words to one shared string, so comparing it
 * checks the number and the order of the events at once. Touches and keys go through the global
 * Input, and effects move on only when a test steps the time. Two tests go further: one reads
 * drawn pixels, the other measures processor time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Platform/Base/ThreadTime.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/Surface.h"
#include "Platform/Scene/Input.h"
#include "Platform/Widgets/Bars.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/CheckBox.h"
#include "Platform/Widgets/Panel.h"
#include "Platform/Widgets/Text.h"
#include "Platform/Widgets/TextField.h"
#include "Tests/Support/Frames.h"

using namespace platform;
using namespace test;

namespace {

constexpr Vec2 kMiddle{300, 300};

class ControlsTest : public testing::Test {
protected:
    ControlsTest() { runEmptyScene()->addChild(panel); }

    // Each widget gets the same place and size, centred on kMiddle, so it spans 200 to 400 across.
    // A widget added later lies over the earlier ones, which some tests rely on.
    template <class T>
    T* add() {
        const auto widget = make<T>();
        widget->setSize({200, 50});
        widget->setPosition(kMiddle);
        panel->addChild(widget);
        return widget;
    }

    Ref<Panel> panel = make<Panel>();
    std::string heard;
};

}  // namespace

TEST_F(ControlsTest, AButtonReportsTapsAndSoundsAfterItsHandler) {
    Widget::setPressSoundPlayer([&](const std::string&) { heard += "sound "; });
    auto* button = add<Button>();
    button->onTouch([&](Widget*, TouchPhase phase) {
        // The press sound comes after this handler, so "down" precedes "sound". At the end of a
        // tap the highlight is already off when the handler runs, hence "up" and not "lit".
        if (phase == TouchPhase::Began) heard += "down ";
        if (phase == TouchPhase::Cancelled) heard += "cancelled ";
        if (phase == TouchPhase::Ended) heard += button->isHighlighted() ? "lit " : "up ";
    });

    button->setHighlighted(true);
    // A touch that leaves the button is cancelled, and the highlight set by code has to outlast
    // it.
    dragFrom(kMiddle, {0, 100});
    EXPECT_TRUE(button->isHighlighted());
    tap(button);
    // Disabling the panel silences the button in it, so the last tap adds nothing to the string.
    panel->setEnabled(false);
    tap(button);
    EXPECT_EQ(heard, "down sound cancelled down sound up ");
}

TEST_F(ControlsTest, ThePressEffectSurvivesRemovingAllChildrenAndEndsWithTheTouch) {
    auto* button = add<Button>();
    button->setPressEffect({.actionStep = -0.1f});
    // The face isn't one of the removable children. If it were, the scale below would have nothing
    // to act on.
    button->removeAllChildren();
    Input::get().touch(TouchPhase::Began, kMiddle);
    stepSeconds(0.1);
    EXPECT_FLOAT_EQ(button->face()->scale().x, 0.9f);

    // The button leaves in the middle of a touch, with no end of that touch sent. Leaving must
    // undo the highlight and the scale by itself.
    button->detachFromParent();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FLOAT_EQ(button->face()->scale().x, 1);
}

// A glow that fades in over the face answers the finger alone; behind the face, or without a glow, the face
// darkens.
TEST_F(ControlsTest, AHeldButtonDarkensItsFaceUnlessAGlowFadesInOverIt) {
    std::string problem;
    const Size frame = Stage::get().visibleSize();
    // The glow is a picture of its own and leaves the face's colour alone, so only drawn pixels
    // can show whether it lies in front.
    const auto surface = Surface::openOffscreen(frame, problem);
    ASSERT_TRUE(surface) << problem;
    const auto brightnessAtMiddle = [&] {
        surface->draw();
        // Scene heights count from the bottom and pixel rows from the top, so y is turned over.
        const Color color =
            surface->readPixels().at(static_cast<int>(kMiddle.x), static_cast<int>(frame.height - kMiddle.y));
        return color.r + color.g + color.b;
    };
    const Color shaded = Color::hex(0xCCCCCC);
    struct Case {
        const char* what;
        PressEffect effect;
        Color heldFace;
        bool glows;
    };
    const std::string glow = "Png/LoginScene/Login_anjianxiaoguo.png";
    const Case cases[]{
        {"a glow over the face",
         {.backgroundPicture = glow, .mode = PressEffect::Mode::Fade, .raisesFace = false},
         kWhite,
         true},
        {"a glow behind the face",
         {.backgroundPicture = glow, .mode = PressEffect::Mode::Fade},
         shaded,
         false},
        {"a picture that grows", {.backgroundPicture = glow, .backgroundStep = 0.1f}, shaded, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        auto* button = add<Button>();
        button->setPicture("Png/LoginScene/button_blue.png");
        button->setPressEffect(each.effect);
        const int atRest = brightnessAtMiddle();
        EXPECT_EQ(button->face()->color(), kWhite);

        Input::get().touch(TouchPhase::Began, kMiddle);
        stepSeconds(0.1);
        const int held = brightnessAtMiddle();
        EXPECT_EQ(button->face()->color(), each.heldFace);
        // For the shaded cases this asks only that the middle is no brighter than at rest. The
        // colour check above is the one that proves the darkening.
        EXPECT_EQ(held > atRest, each.glows);
        Input::get().touch(TouchPhase::Ended, kMiddle);
        stepSeconds(0.1);
        EXPECT_EQ(brightnessAtMiddle(), atRest);

        // A highlight set by code darkens the face in every case, also in the one where a finger
        // leaves it white.
        button->setHighlighted(true);
        surface->draw();
        EXPECT_EQ(button->face()->color(), shaded) << "marked by the table, with no finger on it";
        // The next case puts its button on the same spot, and this one would show in its pixels.
        button->removeFromParent();
    }
}

TEST_F(ControlsTest, AClonedRowKeepsWidgetsAndHandlersButNoSprites) {
    auto* button = add<Button>();
    button->setTitle("Join");
    button->onTap([&] { heard += "tap "; });
    button->addChild(Text::create("short"), 0, "name");
    button->addChild(make<Sprite>(), 0, "head");
    // With the original out of the panel, the tap further down can only reach the copy.
    button->removeFromParent();

    const auto copy = cloneOf(button);
    panel->addChild(copy);
    EXPECT_EQ(copy->title(), "Join");
    EXPECT_FALSE(copy->find("head"));
    auto* name = copy->find<Text>("name");
    const float width = name->size().width;
    // The copied text must still fit its size to its content, as the original did, and not keep
    // the width of "short".
    name->setText("a good deal longer");
    EXPECT_GT(name->size().width, width);
    tap(copy);
    EXPECT_EQ(heard, "tap ");
}

TEST_F(ControlsTest, AFieldUnderASharingButtonIsTypedIntoAndCommitted) {
    auto* field = add<TextField>();
    // This button covers the field completely. It lets touches through, so the tap reaches the
    // field below it.
    add<Button>()->setSwallowTouches(false);
    field->setMaxLength(3);
    field->setPasswordMode(true);
    field->onEvent([&](TextField*, TextField::Event event) { heard += "OCID"[static_cast<int>(event)]; });

    tap(field);
    // The line break is dropped and the limit of three cuts off the x, which leaves aé中 and a
    // single I. The y then finds the field full and causes no event, and the backspace takes away
    // 中.
    Input::get().typeText("a\né中x");
    Input::get().typeText("y");
    Input::get().pressKey(Key::Backspace);
    tapAt({10, 10});
    EXPECT_EQ(field->text(), "aé");
    EXPECT_EQ(field->shownText(), "••");
    EXPECT_EQ(heard, "OIDC");

    // A field that is removed while typing must give up the keyboard, or keys would go on to a
    // widget that has left the scene.
    field->openKeyboard();
    field->removeFromParent();
    EXPECT_EQ(Input::get().textTarget(), nullptr);
}

// One press erases what shows as one character, as a phone's keyboard does.
TEST_F(ControlsTest, BackspaceErasesAWholeCharacterAsItShows) {
    auto* field = add<TextField>();
    // The Thai row shows the rule: of six code points one press takes the last three, a consonant
    // with its tone mark and vowel, and leaves the first three. In the last row the third press
    // meets an empty field and does nothing.
    const struct {
        const char* typed;
        int presses;
        const char* left;
    } cases[] = {
        {"a👨\u200D👩\u200D👧\u200D👦", 1, "a"},
        {"z🇹🇭", 1, "z"},
        {"w👨\u200D👩\u200D👧\u200D👦", 1, "w"},
        {"a👍🏽b👍🏽", 2, "a👍🏽"},
        {"ne\u0301", 1, "n"},
        {"\u0E01\u0E35\u0E48\u0E19\u0E49\u0E33", 1, "\u0E01\u0E35\u0E48"},
        {"a\u1112\u1161\u11AB", 1, "a"},  // a Hangul syllable of three jamo
        {"a\uD558\u11AB", 1, "a"},        // a syllable and a final jamo
        {"a\u1019\u103C", 1, "a"},        // Burmese, Bengali and Tamil vowel signs that take room
        {"a\u0995\u09BF", 1, "a"},
        {"a\u0B95\u0BBF", 1, "a"},
        {"a\u0600"
         "1",
         1, "a"},  // a sign that stands before the number it marks
        {"a\u200D"
         "b",
         1, "a\u200D"},  // a joiner joins emoji, not letters
        {"ab", 3, ""},
    };
    tap(field);
    for (const auto& [typed, presses, left] : cases) {
        // The field stays the target of the keys while its text is replaced, so one tap before the
        // loop is enough.
        field->setText("");
        Input::get().typeText(typed);
        for (int press = 0; press < presses; ++press) Input::get().pressKey(Key::Backspace);
        EXPECT_EQ(field->text(), left) << typed;
    }
}

// A keystroke and a backspace lay out about what the field shows, whatever the length of its text: in the
// thread's own time, in a text of 20,000 characters they cost about what they cost in one of 300.
TEST_F(ControlsTest, AKeystrokeInALongFieldCostsWhatOneInAShortFieldCosts) {
    constexpr int kPresses = 15;
    constexpr double kMostRatio = 3;
    auto* field = add<TextField>();
    field->setSize({600, 50});
    tap(field);
    const auto costOf = [&](std::size_t characters) {
        // Mixed scripts and combining marks keep the text from being plain single-byte letters.
        // The length is counted in characters and not in bytes, and the last word may carry it
        // slightly past the number asked for.
        const std::string words[] = {"ab ", "\u0E01\u0E35\u0E48", "e\u0301", "\u4E2D", "cd"};
        std::string text;
        for (std::size_t i = 0, length = 0; length < characters; ++i) {
            text += words[i % std::size(words)];
            length += utf8::length(words[i % std::size(words)]);
        }
        field->setText(text);
        std::vector<double> seconds;
        for (int press = 0; press < kPresses; ++press) {
            const double start = threadSeconds();
            // The backspace undoes the letter, so every round measures a text of the same length.
            Input::get().typeText("z");
            Input::get().pressKey(Key::Backspace);
            seconds.push_back(threadSeconds() - start);
        }
        EXPECT_EQ(field->text(), text);
        std::ranges::sort(seconds);
        // The median, the eighth of fifteen sorted times, so a few slow rounds can't decide the
        // result.
        return seconds[kPresses / 2];
    };
    const double shortText = costOf(300), longText = costOf(20'000);
    EXPECT_LT(longText, kMostRatio * shortText) << longText * 1e3 << " ms against " << shortText * 1e3;
}

TEST_F(ControlsTest, SlidersAndCheckBoxesReportOnlyThePlayersChanges) {
    auto* slider = add<Slider>();
    slider->onChange([&](Slider*) { heard += std::to_string(slider->percent()) + " "; });
    slider->setPercent(10);
    // The slider starts at 200 and is 200 wide, so a tap at 350 means 75 percent. The 10 set by
    // code before it is not reported.
    tapAt(kMiddle + Vec2{50, 0});
    auto* box = add<CheckBox>();
    box->onChange([&](CheckBox*, bool selected) { heard += selected ? "on" : "off"; });
    box->setSelected(true);
    // The box lies over the slider, and only the box answers this tap. It was selected by code
    // without a report, so the tap turns it off.
    tap(box);
    EXPECT_EQ(heard, "75 off");
}

TEST_F(ControlsTest, ABarAcceleratesFromRestToALimitedTarget) {
    auto* bar = add<ProgressBar>();
    // The target is cut to 100, and 50 acts as the acceleration: after one second the bar has
    // covered 50 * 1 / 2 = 25 percent, after two seconds 50 * 4 / 2 = 100.
    bar->moveToPercent(250, 50);
    stepSeconds(1);
    EXPECT_NEAR(bar->percent(), 25, 1);
    stepSeconds(1.1);
    EXPECT_EQ(bar->percent(), 100);
}
