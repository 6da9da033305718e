#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Classes/Engine/SceneSystem/SceneId.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Scene/Application.h"
#include "Platform/Scene/Node.h"

class ScriptedJavaSide;
namespace platform {
class Surface;
}

// The whole client with no display, played through the real touch and key dispatch. Time passes only inside
// its calls, in frames of 1/60 s. One a process. A step that cannot be taken throws std::runtime_error.
//
// A path is steps joined by "/", each a name or "#TAG", each sought at any depth under the step before, among
// the visible nodes of the running screen, topmost first.
class Driver {
public:
    static constexpr double kPatience = 60;  // seconds of client time until a wait gives up
    static constexpr double kFrameTime = 1.0 / 60;

    Driver();
    ~Driver();

    // The writable path and the hosts must be set by now.
    void launch(platform::Size frameSize);
    // Client time runs at most this many times as fast as real time. Without a call there is no limit.
    void limitSpeed(double factor) { speed_ = factor; }

    platform::Application& application() { return *application_; }
    ScriptedJavaSide& java() { return java_; }

    // How each frame first waits for the background thread.
    void waitForBackgroundWith(platform::Task wait) { waitForBackground_ = std::move(wait); }

    void frame();
    void sleep(double seconds);
    // `what` ends the sentence "gave up waiting for ...".
    void until(const std::function<bool()>& condition, const std::string& what, double patience = kPatience);
    void wait(const std::string& path);
    void waitGone(const std::string& path);
    void waitScreen(SceneId id);

    void tap(const std::string& path) { tapAt(centerOf(path)); }
    void tapAt(platform::Vec2 point);
    void hold(const std::string& path, double seconds) { holdAt(centerOf(path), seconds); }
    void drag(const std::string& path, platform::Vec2 distance) { dragFrom(centerOf(path), distance); }
    void dragFrom(platform::Vec2 point, platform::Vec2 distance);
    void type(const std::string& text);
    void back();

    platform::Node* find(const std::string& path) const;  // null when there is none
    platform::Node& node(const std::string& path) const;
    platform::Vec2 centerOf(const std::string& path) const { return node(path).boxInWorld().center(); }
    std::string text(const std::string& path) const { return node(path).shownText(); }
    // Whether any visible node's text contains this.
    bool shows(const std::string& text) const;
    // One line a node: name, tag, box in the world and text.
    std::string tree() const;

    // Draws the frame without a display; the first call sets up OpenGL.
    platform::Surface& draw();
    void shot(const std::string& file);

private:
    void holdAt(platform::Vec2 point, double seconds);
    void keepPace();

    ScriptedJavaSide& java_;
    std::unique_ptr<platform::Surface> surface_;
    std::unique_ptr<platform::Application> application_;
    platform::Task waitForBackground_ = [] { platform::waitForBackgroundWork(); };
    double speed_ = 0;
    std::chrono::steady_clock::time_point nextFrameDue_;
};

// The text with each line break written as "\n".
std::string oneLine(const std::string& text);
