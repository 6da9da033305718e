/*
 * Turns SDL's window, mouse and keyboard events into the platform's input and application calls,
 * and paces the frames. Each round empties the event queue, advances the stage, switches text
 * input on or off, draws unless the stage is paused, and sleeps until the next frame is due. The
 * application, the surface and the stage are used by reference and have to outlive the loop.
 */
#include "Desktop/EventLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "Platform/Scene/Input.h"
#include "Platform/Scene/Stage.h"

using namespace platform;

namespace {

using Seconds = std::chrono::duration<double>;

// After a stall, such as dragging the window, animations go on instead of jumping to their ends.
constexpr double kLongestFrame = 0.1;

// Other keys give no value; typed characters arrive separately as SDL_TEXTINPUT.
std::optional<Key> keyOf(const SDL_KeyboardEvent& event) {
    switch (event.keysym.sym) {
        case SDLK_ESCAPE: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        default: return std::nullopt;
    }
}

class EventLoop {
public:
    EventLoop(Application& application, Surface& surface) : application_(application), surface_(surface) {}

    void run() {
        Stage& stage = Stage::get();
        auto frameStart = std::chrono::steady_clock::now();
        // Events come before the step, so a frame already reacts to them. A quit ends the loop
        // without a further frame.
        while (handleEvents()) {
            const auto now = std::chrono::steady_clock::now();
            // After a stall of 2 s the stage still advances by only 0.1 s.
            stage.step(std::min(Seconds(now - frameStart).count(), kLongestFrame));
            frameStart = now;
            followKeyboard();
            if (!stage.isPaused()) {
                surface_.draw();
                surface_.present();
            }
            // Measured from the start of the frame, so the work counts: at 60 frames a second, 5
            // ms of work leave about 11.7 ms of sleep. After a longer frame the time has passed
            // and there is no wait.
            std::this_thread::sleep_until(frameStart + Seconds(stage.frameInterval()));
        }
    }

private:
    // False when the user wants to quit.
    bool handleEvents() {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            switch (event.type) {
                // Events still queued behind the quit are not handled.
                case SDL_QUIT: return false;
                case SDL_WINDOWEVENT: onWindow(event.window); break;
                case SDL_MOUSEBUTTONDOWN: onButton(TouchPhase::Began, event.button); break;
                case SDL_MOUSEBUTTONUP: onButton(TouchPhase::Ended, event.button); break;
                case SDL_MOUSEMOTION:
                    Input::get().touch(TouchPhase::Moved, toWorld(event.motion.x, event.motion.y));
                    break;
                case SDL_MOUSEWHEEL: onWheel(event.wheel); break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: onKey(event.key); break;
                case SDL_TEXTINPUT: Input::get().typeText(event.text.text); break;
                default: break;
            }
        }
        return true;
    }

    Vec2 toWorld(int x, int y) const {
        return surface_.toWorld({static_cast<float>(x), static_cast<float>(y)});
    }

    void onWindow(const SDL_WindowEvent& event) {
        const bool returns =
            event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED;
        // The exchange lets repeated events through once, and a window maximised without having
        // been minimised does not count as returning.
        if (event.event == SDL_WINDOWEVENT_MINIMIZED && !std::exchange(minimised_, true)) {
            // The finger is lifted first, as the button may be released where the window does not
            // hear of it.
            Input::get().cancelTouch();
            application_.onBackground();
        } else if (returns && std::exchange(minimised_, false)) {
            application_.onForeground();
        }
    }

    void onButton(TouchPhase phase, const SDL_MouseButtonEvent& event) {
        if (event.button == SDL_BUTTON_LEFT) Input::get().touch(phase, toWorld(event.x, event.y));
    }

    void onWheel(const SDL_MouseWheelEvent& event) {
        Input::get().wheel(toWorld(event.mouseX, event.mouseY), {event.preciseX, event.preciseY});
    }

    static void onKey(const SDL_KeyboardEvent& event) {
        const auto key = keyOf(event);
        // A held key counts as one press, except Backspace, which goes on deleting.
        if (!key || (event.repeat && key != Key::Backspace)) return;
        event.state == SDL_PRESSED ? Input::get().pressKey(*key) : Input::get().releaseKey(*key);
    }

    // Input methods are active only while a text field has the keyboard.
    static void followKeyboard() {
        const bool wanted = Input::get().textTarget() != nullptr;
        // Runs every frame, so SDL is called only when the wanted state differs from the present
        // one.
        if (wanted != (SDL_IsTextInputActive() == SDL_TRUE))
            wanted ? SDL_StartTextInput() : SDL_StopTextInput();
    }

    Application& application_;
    Surface& surface_;
    bool minimised_ = false;
};

}  // namespace

void runEventLoop(Application& application, Surface& surface) {
    EventLoop(application, surface).run();
}
