#pragma once

#include <string>

#include "Platform/Scene/Scene.h"

namespace platform {

// Which side of the design size fills the frame exactly; the other follows the frame's shape.
enum class DesignFit { FixedHeight, FixedWidth };

// Runs the frames and holds the running scene.
class Stage {
public:
    static Stage& get();

    // ---- View

    Size frameSize() const { return frameSize_; }  // pixels, as the view was at launch
    void setFrameSize(Size pixels);
    void setDesignSize(Size design, DesignFit fit);
    Size visibleSize() const { return visibleSize_; }  // points; the visible area starts at (0, 0)
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    // ---- Scenes

    // The scene takes over at the start of the next frame: the old one leaves, its actions and timers end,
    // and the new one enters. Until then runningScene() is the old one.
    void runScene(Scene* scene) { nextScene_ = scene; }
    Scene* runningScene() const { return runningScene_; }

    // ---- Frames

    double frameInterval() const { return frameInterval_; }
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }

    // While paused, frames only poll the sockets and run posted tasks.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // One frame without drawing: clock, scene change, sockets and posted tasks, actions, timers, release
    // pool.
    void step(double seconds);
    void step() { step(frameInterval_); }
    void draw(Renderer& renderer);

    // Leaves the running scene and lets go of it.
    void end();

private:
    void changeScene();

    Size frameSize_{1136, 640};
    Size visibleSize_ = frameSize_;
    std::string title_;
    Ref<Scene> runningScene_;
    Ref<Scene> nextScene_;
    double frameInterval_ = 1.0 / 60;
    bool paused_ = false;
};

inline Size visibleSize() {
    return Stage::get().visibleSize();
}

}  // namespace platform
