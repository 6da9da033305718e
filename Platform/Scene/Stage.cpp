/*
 * Advances the game by one frame in step() and shows the running scene in draw(). A scene given to
 * runScene() waits in nextScene_ until a step that is not paused swaps it in; end() makes the same
 * swap with no successor.
 */
#include "Platform/Scene/Stage.h"

#include <cmath>

#include "Platform/Actions/ActionRunner.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Scene/Input.h"
#include "Platform/Scene/Scheduler.h"

namespace platform {

Stage& Stage::get() {
    static auto& instance = *new Stage;
    return instance;
}

void Stage::setFrameSize(Size pixels) {
    // This discards the result of an earlier setDesignSize(), which therefore has to be called
    // afterwards.
    frameSize_ = visibleSize_ = pixels;
}

void Stage::setDesignSize(Size design, DesignFit fit) {
    // For a frame of 1136 by 640 the shape is 1.775, so a design height of 720 gives a visible
    // width of 1278.
    const float shape = frameSize_.width / frameSize_.height;
    visibleSize_ = fit == DesignFit::FixedHeight ? Size{std::round(design.height * shape), design.height}
                                                 : Size{design.width, std::round(design.width / shape)};
}

void Stage::step(double seconds) {
    clock::advance(seconds);
    if (nextScene_ && !paused_) changeScene();
    pumpMainThread();
    if (!paused_) {
        ActionRunner::update(static_cast<float>(seconds));
        Scheduler::get().update(static_cast<float>(seconds));
    }
    drainReleasePool();
}

void Stage::draw(Renderer& renderer) {
    if (runningScene_) runningScene_->visit(renderer, {});
}

void Stage::end() {
    nextScene_ = nullptr;
    changeScene();
    drainReleasePool();
}

void Stage::changeScene() {
    // The local reference holds the new scene while the old one leaves.
    const Ref<Scene> next = std::move(nextScene_);
    if (runningScene_) {
        Input::get().cancelTouch();
        Input::get().closeKeyboard();
        runningScene_->exit();
        runningScene_->stopSubtree();
        drainReleasePool();  // so that the new scene finds the old one's pictures unused
    }
    runningScene_ = next;
    if (next) next->enter();
}

}  // namespace platform
