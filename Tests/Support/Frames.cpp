#include "Tests/Support/Frames.h"

#include <cmath>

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
    tapAt(node->boxInWorld().center());
}

void dragFrom(platform::Vec2 worldPoint, platform::Vec2 distance, Release release) {
    constexpr int kSteps = 10;
    auto& input = platform::Input::get();
    input.touch(platform::TouchPhase::Began, worldPoint);
    for (int step = 1; step <= kSteps; ++step) {
        input.touch(platform::TouchPhase::Moved, worldPoint + distance * step / kSteps);
        stepFrames();
    }
    if (release == Release::AtRest) stepSeconds(0.5);
    input.touch(platform::TouchPhase::Ended, worldPoint + distance);
    stepFrames();
}

}  // namespace test
