/*
 * Drives the running game with random input and can afterwards bring it back to the lobby. Both
 * halves look at the scene through uncoveredControls(), which collects the reachable widgets
 * afresh for each action and returns paths and points, so no widget pointer is held while the
 * scene changes. step() favours controls with low counts in tries_, while tryAWayOut() ignores the
 * counts and filters by name.
 */
#include "Tests/Play/Soak/Monkey.h"

#include <algorithm>

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Input.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Files.h"
#include "Platform/Widgets/Widget.h"

using namespace platform;

namespace {

constexpr const char* kPhoto = "Practice/head_Wolf.png";
// Input that strains text handling: a lone blank, printf conversions, markup characters, bytes
// that are not valid UTF-8 and an overlong sentence.
constexpr const char* kTexts[] = {
    "hello",    "10001",    "ann@mail.org",
    " ",        "%s%n%d",   "你好😀",
    "<a>&\"\\", "\xff\xc3", "A text that is a good deal longer than any of the fields has room for, by far."};

// Parts of the names of controls that lead towards the lobby, in lower case.
constexpr const char* kWaysOut[] = {"close", "back",  "return", "cancel",      "bt_ok",     "bt_yes",
                                    "menu",  "/exit", "fanhui", "login_bt_gl", "bt_confirm"};

// Goes through the children last to first and puts descendants before their parent. An invisible
// node takes its whole subtree out of the list.
void collectWidgets(const Node& parent, std::vector<Widget*>& topmostFirst) {
    for (auto child = parent.children().rbegin(); child != parent.children().rend(); ++child) {
        if (!(*child)->isVisible()) continue;
        collectWidgets(**child, topmostFirst);
        auto* widget = dynamic_cast<Widget*>(child->get());
        if (widget && widget->isEnabled() && widget->isTouchEnabled()) topmostFirst.push_back(widget);
    }
}

bool isWayOut(std::string path) {
    // The last slash stays, so "/exit" matches only a name that begins with it: "3/Top/Exit"
    // becomes "/Exit" and is then lowered.
    path.erase(0, path.rfind('/'));
    for (char& letter : path) letter = static_cast<char>(std::tolower(letter));
    return std::ranges::any_of(kWaysOut, [&](const char* word) { return path.find(word) != path.npos; });
}

}  // namespace

Monkey::Monkey(Play& play, unsigned seed) : play_(play), dice_(seed) {
    play.server.keepRecords(false);
    play.java().setMicrophone(std::string(40'000, '\x20'));
}

std::vector<Monkey::Control> Monkey::uncoveredControls() {
    std::vector<Widget*> widgets;
    if (const Scene* scene = Stage::get().runningScene()) collectWidgets(*scene, widgets);
    std::vector<Control> controls;
    std::vector<Rect> covers;
    const std::string screen = std::to_string(static_cast<int>(screens().getm_iRunId()));
    for (const Widget* widget : widgets) {
        const Rect box = widget->boxInWorld();
        const Vec2 center = box.center();
        const auto holdsCenter = [&](const Rect& area) { return area.contains(center); };
        // Only the centre counts, since that is the point handed out: a half-covered control stays
        // in while its middle is free.
        if (holdsCenter({{}, visibleSize()}) && std::ranges::none_of(covers, holdsCenter))
            controls.push_back({screen + "/" + widget->parent()->name() + "/" + widget->name(), center});
        // Added after the widget's own test, or it would cover itself.
        if (widget->swallowsTouches()) covers.push_back(box);
    }
    return controls;
}

Vec2 Monkey::anywhere() {
    const Size size = visibleSize();
    // Multiplied before dividing, because below(1000) / 1000 alone is an integer division that
    // gives 0.
    return {size.width * below(1000) / 1000, size.height * below(1000) / 1000};
}

Vec2 Monkey::onAControl() {
    constexpr int kCandidates = 6;
    constexpr int kCostOfLeaving = 3;  // so that it looks around first
    const std::vector<Control> controls = uncoveredControls();
    if (controls.empty()) return anywhere();
    const auto tries = [&](const Control* control) {
        // operator[] would add an entry for each candidate looked at, and controlsTried() counts
        // the entries.
        const auto found = tries_.find(control->path);
        return found == tries_.end() ? 0 : found->second;
    };
    const Control* chosen = nullptr;
    for (int draw = 0; draw < kCandidates; ++draw) {
        const Control* other = &controls[below(std::ssize(controls))];
        if (!chosen || tries(other) < tries(chosen)) chosen = other;
    }
    // A close button chosen once weighs 3, as much as an ordinary control chosen three times.
    tries_[chosen->path] += isWayOut(chosen->path) ? kCostOfLeaving : 1;
    log("monkey: %s", chosen->path.c_str());
    return chosen->center;
}

void Monkey::pressAKey() {
    const Key key = std::array{Key::Back, Key::Enter, Key::Backspace}[below(3)];
    Input::get().pressKey(key);
    play_.frame();
    Input::get().releaseKey(key);
}

// Now and then in the middle of a touch, and now and then for longer than the server waits for a turn.
void Monkey::switchAway() {
    if (below(3) == 0) Input::get().touch(TouchPhase::Began, onAControl());
    play_.application().onBackground();
    play_.sleep(below(10) == 0 ? 30 : 0.2);
    play_.application().onForeground();
    // The touch begun above gets no Ended, so it is dropped here before the next step.
    Input::get().cancelTouch();
}

void Monkey::step() {
    screensSeen_.insert(screens().getm_iRunId());
    play_.java().setNextPhotoFile(files::resourcePath(kPhoto));
    const int percent = below(100);
    // With a text target, two steps in three type; the others use the percentages, which are
    // cumulative: 66 in 100 tap a control, 14 tap anywhere, 8 drag.
    if (Input::get().textTarget() && below(3) > 0) {
        play_.type(kTexts[below(std::size(kTexts))]);
    } else if (percent < 66) {
        play_.tapAt(onAControl());
    } else if (percent < 80) {
        play_.tapAt(anywhere());
    } else if (percent < 88) {
        const Vec2 from = below(2) ? onAControl() : anywhere();
        play_.dragFrom(from, anywhere() - from);
    } else if (percent < 90) {
        const Vec2 point = onAControl();
        Input::get().touch(TouchPhase::Began, point);
        play_.sleep(2.5);  // long enough to record a voice
        Input::get().touch(TouchPhase::Ended, point);
    } else if (percent < 92) {
        const Vec2 steps{0, below(11) - 5.0f};
        Input::get().wheel(anywhere(), steps);
    } else if (percent < 98) {
        pressAKey();
    } else {
        switchAway();
    }
    // Mostly quicker than the animations and the replies, where the faults are.
    if (below(4) == 0) play_.sleep(0.5);
}

void Monkey::tryAWayOut() {
    std::vector<Control> ways = uncoveredControls();
    // A card with a single button, whatever its name, is left by that.
    if (ways.size() > 2) std::erase_if(ways, [](const Control& control) { return !isWayOut(control.path); });
    // One in six goes back, one in six taps anywhere, the rest use a control. The empty check
    // below also keeps below() from a modulo by zero.
    const int choice = below(6);
    if (choice == 0) {
        play_.back();
    } else if (choice == 1 || ways.empty()) {
        play_.tapAt(anywhere());  // many pop-ups close on a tap beside them
    } else {
        play_.tapAt(ways[below(std::ssize(ways))].center);
    }
    play_.sleep(0.5);
}

// Standing on the lobby screen is not enough: its settings button must really open the settings.
// If it does not, whatever the tap opened is left for the next tryAWayOut().
bool Monkey::lobbyAnswers() {
    constexpr const char* kSettingsButton = "MainScene_shezhi";
    if (!isRunningScreen(SceneId::Lobby) || !play_.find(kSettingsButton)) return false;
    play_.tap(kSettingsButton);
    play_.sleep(0.2);
    if (!isRunningScreen(SceneId::Settings)) return false;
    if (play_.find("Return")) play_.tap("Return");
    return true;
}

bool Monkey::findsTheWayHome() {
    constexpr int kMostTries = 300;
    for (int tries = 0; tries < kMostTries; ++tries) {
        // Checked before each way out, so the outcome of the 300th is not looked at.
        if (lobbyAnswers()) return true;
        tryAWayOut();
    }
    return false;
}
