// The rows of typing: what one keystroke and one backspace cost in a long field.

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Base/ThreadTime.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Scene/Input.h"
#include "Platform/Widgets/TextField.h"
#include "Tools/Bench/Rows.h"

using namespace platform;

namespace bench {

namespace {

// Words in Latin with accents, Thai and ideographs, as many as make so many characters.
std::string wordsOf(std::size_t characters) {
    const std::string words[] = {"Good ", "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 ", "cafe\u0301 ",
                                 "\u4F60\u597D "};
    std::string text;
    for (std::size_t i = 0, length = 0; length < characters; ++i) {
        const std::string& word = words[i % std::size(words)];
        text += word;
        length += utf8::length(word);
    }
    return std::string(utf8::firstCharactersWhole(text, characters));
}

// The most that one keystroke or one backspace takes of the main thread's own time, in ms, in the field that
// holds so many characters and has the keyboard.
double worstKeystroke(TextField& field, std::size_t characters) {
    constexpr int kPresses = 20;
    field.setText(wordsOf(characters));
    double worst = 0;
    const auto time = [&worst](auto press) {
        const double start = threadSeconds();
        press();
        worst = std::max(worst, (threadSeconds() - start) * 1e3);
    };
    for (int press = 0; press < kPresses; ++press) {
        time([] { Input::get().typeText("z"); });
        time([] { Input::get().pressKey(Key::Backspace); });
    }
    return worst;
}

}  // namespace

void fieldRows(FrameMeter& meter) {
    constexpr std::size_t kLengths[] = {300, 2'000, 20'000};
    std::vector<Figure> figures;
    for (const std::size_t characters : kLengths) {
        figures.push_back(
            {"most of the main thread's own time that a keystroke or a backspace takes in the "
             "signature field holding " +
                 std::to_string(characters) + " characters",
             1, "ms"});
    }
    Play& play = meter.play();
    measureRows(play, figures, [&] {
        play.tap("MainScene_wanjia");
        play.waitScreen(SceneId::Profile);
        play.wait("bt_headCircle");
        play.settle();
        play.tap("tf_signature");
        auto& field = dynamic_cast<TextField&>(play.node("tf_signature"));
        std::vector<Measured> measured;
        for (const std::size_t characters : kLengths)
            measured.emplace_back(worstKeystroke(field, characters));
        field.setText("");
        field.closeKeyboard();
        backToLobby(play);
        return measured;
    });
}

}  // namespace bench
