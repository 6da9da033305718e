/*
 * Plays the client by feeding touches, keys and text to its input and stepping the stage one frame
 * at a time. Every method that lets time pass does so through frame, which keeps the pace, waits
 * for the background thread and then advances the stage by a fixed step. Paths are looked up
 * afresh in the running scene at each call, among visible nodes. The client must have been
 * launched before any of this, and the surface for drawing is opened only when a picture is first
 * wanted.
 */
#include "Tools/Driver/Driver.h"

#include <cmath>
#include <thread>

#include "Classes/AppDelegate.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Render/Surface.h"
#include "Platform/Scene/Input.h"
#include "Platform/Scene/Stage.h"
#include "Tools/Driver/ScriptedJavaSide.h"

using namespace platform;

namespace {

// Three frames of 1/60 s.
constexpr double kTapTime = 0.05;
constexpr int kDragFrames = 15;

using Visitor = std::function<bool(Node&)>;

// Offers the visible descendants, topmost first, until the visitor accepts one.
bool anyBelow(const Node& parent, const Visitor& accept) {
    // Later children lie on top, so they are tried first, and a node's descendants before the node
    // itself. A hidden node shuts out all that is below it; the parent is not offered.
    for (auto child = parent.children().rbegin(); child != parent.children().rend(); ++child) {
        if ((*child)->isVisible() && (anyBelow(**child, accept) || accept(**child))) return true;
    }
    return false;
}

Node* follow(const Node& parent, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    // An empty path, or one with an empty step such as "a//b", finds nothing.
    if (step.empty()) return nullptr;
    Node* found = nullptr;
    anyBelow(parent, [&](Node& node) {
        const bool matches =
            step.starts_with('#') ? step.substr(1) == std::to_string(node.tag()) : step == node.name();
        // If the rest of the path is not under this node, the search goes on: "list/item" passes
        // over a topmost list without an item and tries the next.
        if (matches) found = slash == path.npos ? &node : follow(node, path.substr(slash + 1));
        return found != nullptr;
    });
    return found;
}

// Writes the parent before its children, each level two blanks further in. Hidden nodes are listed
// and marked, though a path cannot reach them.
void describe(const Node& node, int depth, std::string& lines) {
    const Rect box = node.boxInWorld();
    lines += std::string(2 * depth, ' ') + (node.name().empty() ? "-" : node.name());
    if (node.tag() != kNoTag) lines += format(" #%d", node.tag());
    lines += format(" [%.0f %.0f %.0fx%.0f]", box.left(), box.bottom(), box.size.width, box.size.height);
    if (const std::string text = node.shownText(); !text.empty()) lines += " \"" + oneLine(text) + "\"";
    lines += node.isVisible() ? "\n" : " hidden\n";
    for (const Node* child : node.children()) describe(*child, depth + 1, lines);
}

}  // namespace

std::string oneLine(const std::string& text) {
    std::string line;
    for (const char character : text) line += character == '\n' ? "\\n" : std::string(1, character);
    return line;
}

Driver::Driver() : java_(platform::java::install<ScriptedJavaSide>()) {
    clock::set(clock::milliseconds());
}

Driver::~Driver() {
    // Done while the application and the surface still exist, since members are destroyed only
    // after this body.
    waitForBackgroundWork();
}

void Driver::launch(Size frameSize) {
    Stage::get().setFrameSize(frameSize);
    application_ = std::make_unique<AppDelegate>();
    if (!application_->onLaunch()) throw std::runtime_error("the launch failed");
}

void Driver::keepPace() {
    if (speed_ <= 0) return;
    // Returns at once if the time has passed, as it has for the first frame.
    std::this_thread::sleep_until(nextFrameDue_);
    // Time lost between commands is not made up for, but the scheduler's usual lateness is.
    const auto interval = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(kFrameTime / speed_));
    // At speed 2 the interval is 8.3 ms: a frame due at 100 ms that wakes at 101 still makes the
    // next due at 108.3. After a pause of a second, the next is due now, with no burst of frames
    // to catch up.
    nextFrameDue_ = std::max(nextFrameDue_ + interval, std::chrono::steady_clock::now());
}

void Driver::frame() {
    keepPace();
    // The background work is waited for before the step, so what a frame finds done does not
    // depend on how fast that thread runs.
    waitForBackground_();
    Stage::get().step(kFrameTime);
}

void Driver::sleep(double seconds) {
    // Rounds to whole frames: 0.8 s is 48 frames, and less than half a frame is none.
    for (auto frames = std::llround(seconds / kFrameTime); frames > 0; --frames) frame();
}

void Driver::until(const std::function<bool()>& condition, const std::string& what, double patience) {
    // A condition that holds already costs no frame. Patience is counted in client time, so the
    // speed limit does not change it.
    for (double waited = 0; !condition(); waited += kFrameTime) {
        if (waited >= patience) throw std::runtime_error("gave up waiting for " + what);
        frame();
    }
}

void Driver::wait(const std::string& path) {
    until([&] { return find(path) != nullptr; }, path);
}

void Driver::waitGone(const std::string& path) {
    until([&] { return find(path) == nullptr; }, path + " to go");
}

void Driver::waitScreen(SceneId id) {
    until(
        [&] {
            const Node* screen = screens().GetSceneById(id);
            // A screen may exist before it runs, and only a running one can be played.
            return screen && screen->isRunning();
        },
        format("screen %d", static_cast<int>(id)));
}

void Driver::tapAt(Vec2 point) {
    holdAt(point, kTapTime);
}

void Driver::holdAt(Vec2 point, double seconds) {
    Input::get().touch(TouchPhase::Began, point);
    sleep(seconds);
    Input::get().touch(TouchPhase::Ended, point);
    // Gives the client a frame to act on the release before the caller looks at the result.
    frame();
}

void Driver::dragFrom(Vec2 point, Vec2 distance) {
    Input::get().touch(TouchPhase::Began, point);
    for (int step = 1; step <= kDragFrames; ++step) {
        frame();
        // Multiplied before it is divided, as step / kDragFrames alone would be a whole-number
        // division giving 0 until the last step. A distance of 150 moves by 10 a frame.
        Input::get().touch(TouchPhase::Moved, point + distance * step / kDragFrames);
    }
    Input::get().touch(TouchPhase::Ended, point + distance);
    frame();
}

void Driver::type(const std::string& text) {
    if (!Input::get().textTarget()) throw std::runtime_error("no text field has the keyboard");
    Input::get().typeText(text);
    frame();
}

void Driver::back() {
    Input::get().pressKey(Key::Back);
    // The press and the release fall in different frames, so the client sees the key held.
    frame();
    Input::get().releaseKey(Key::Back);
    frame();
}

// The node belongs to the scene, so the pointer should not be kept over frames that may remove it.
Node* Driver::find(const std::string& path) const {
    const Scene* scene = Stage::get().runningScene();
    return scene ? follow(*scene, path) : nullptr;
}

Node& Driver::node(const std::string& path) const {
    Node* found = find(path);
    if (!found) throw std::runtime_error("nothing visible at " + path);
    return *found;
}

bool Driver::shows(const std::string& text) const {
    const Scene* scene = Stage::get().runningScene();
    // An empty text is found in any visible node.
    return scene && anyBelow(*scene, [&](Node& node) { return node.shownText().find(text) != text.npos; });
}

std::string Driver::tree() const {
    std::string lines;
    if (const Scene* scene = Stage::get().runningScene()) describe(*scene, 0, lines);
    return lines;
}

Surface& Driver::draw() {
    if (!surface_) {
        std::string problem;
        // Opened at the frame size of this moment and kept for later pictures. After a failure it
        // stays null, so the next call tries again.
        surface_ = Surface::openOffscreen(Stage::get().frameSize(), problem);
        if (!surface_) throw std::runtime_error(problem);
    }
    surface_->draw();
    return *surface_;
}

void Driver::shot(const std::string& file) {
    if (!draw().saveScreenshot(file)) throw std::runtime_error("cannot write " + file);
}
