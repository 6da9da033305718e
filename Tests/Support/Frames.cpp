/*
 * Drives the stage for tests one frame at a time, with touches fed to the input between frames.
 * The plain helpers wait for background work before each step, so that the speed of that thread
 * does not decide what a frame finds. RealTimeFrames leaves that wait out and sleeps after each
 * step instead, which holds the client's clock to the real one.
 */
#include "Tests/Support/Frames.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "Platform/Base/Clock.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Scene/Input.h"
#include "Tests/Support/WebServer.h"

using namespace platform;

namespace test {

void stepFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        test::waitForBackgroundWork();
        Stage::get().step();
    }
}

void stepSeconds(double seconds) {
    // Rounds to whole frames: at an interval of 1/60, half a second is 30 frames, and less than
    // half an interval is none.
    stepFrames(static_cast<int>(std::lround(seconds / Stage::get().frameInterval())));
}

Scene* runEmptyScene() {
    Stage::get().runScene(make<Scene>());
    stepFrames();
    return Stage::get().runningScene();
}

void tapAt(Vec2 worldPoint) {
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        Input::get().touch(phase, worldPoint);
        stepFrames();
    }
}

void tap(const Node* node) {
    // The centre is taken once, so a node that moves in the frame after the touch is still
    // released at its old place.
    tapAt(node->boxInWorld().center());
}

void dragFrom(platform::Vec2 worldPoint, platform::Vec2 distance, Release release) {
    constexpr int kSteps = 10;
    auto& input = platform::Input::get();
    input.touch(platform::TouchPhase::Began, worldPoint);
    for (int step = 1; step <= kSteps; ++step) {
        // The tenth move lands on the whole distance, where the finger is then lifted.
        input.touch(platform::TouchPhase::Moved, worldPoint + distance * step / kSteps);
        stepFrames();
    }
    if (release == Release::AtRest) stepSeconds(0.5);
    input.touch(platform::TouchPhase::Ended, worldPoint + distance);
    stepFrames();
}

RealTimeFrames::RealTimeFrames(std::function<void(double)> beforeEachFrame)
    : beforeEachFrame_(std::move(beforeEachFrame)), start_(clock::milliseconds()) {}

double RealTimeFrames::seconds() const {
    return static_cast<double>(clock::milliseconds() - start_) / 1000;
}

bool RealTimeFrames::stepUntil(const std::function<bool()>& condition, double mostSeconds) {
    using RealClock = std::chrono::steady_clock;
    // Both clocks are read together, so that the time passed on each counts from one moment.
    const auto realStart = RealClock::now();
    const double from = seconds();
    while (!condition()) {
        // Looked at after the condition, so a condition that the last frame fulfilled still counts
        // when the time is over.
        if (seconds() - from > mostSeconds) return false;
        if (beforeEachFrame_) beforeEachFrame_(seconds());
        Stage::get().step();
        const std::chrono::duration<double> passed(seconds() - from);
        // Sleeps to a moment reckoned from the start, so late frames do not add up: after 50 ms of
        // client time and 40 real ones it sleeps 10 ms, and when it is already late it does not
        // sleep.
        std::this_thread::sleep_until(realStart + std::chrono::duration_cast<RealClock::duration>(passed));
    }
    return true;
}

void RealTimeFrames::stepFor(double seconds) {
    stepUntil([] { return false; }, seconds);
}

RealTimeFrames::Seconds RealTimeFrames::untilEachHas(const std::vector<const Node*>& nodes,
                                                     const std::string& childName,
                                                     const std::function<bool(const Seconds&)>& done,
                                                     double mostSeconds) {
    Seconds had(nodes.size(), kNotYet);
    stepUntil(
        [&] {
            // Runs before the first frame and after each one. The first sighting stays even if the
            // child goes again, and its time counts from the making of this object, not from this
            // call.
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                if (had[i] == kNotYet && nodes[i]->find(childName)) had[i] = seconds();
            }
            return done(had);
        },
        mostSeconds);
    return had;
}

}  // namespace test
