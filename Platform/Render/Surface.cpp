/*
 * Opens the window or offscreen target with its OpenGL ES 2 context, draws the stage on it and
 * reads it back. Both ways of opening meet in open(), which sets up SDL's video, the context
 * attributes, the window and the context, in that order. letterbox() places the visible area in a
 * frame, and draw() and toWorld() both use it, so that input points match what is shown.
 */
#include "Platform/Render/Surface.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "Platform/Render/Font.h"
#include "Platform/Scene/Stage.h"

namespace platform {
namespace {

constexpr int kSmallestWidth = 568;
constexpr int kSmallestHeight = 320;

bool contextExists = false;
[[maybe_unused]] bool everHadContext = false;

Size sizeFrom(void (*query)(SDL_Window*, int*, int*), SDL_Window* window) {
    int width = 0, height = 0;
    query(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// The smaller ratio makes the whole world fit, and half of what is left goes on each side. A 480 x
// 320 world in a 1000 x 500 frame is scaled by 1.5625 to 750 x 500, at origin (125, 0).
Rect letterbox(Size frame) {
    const Size world = visibleSize();
    const Size used = world * std::min(frame.width / world.width, frame.height / world.height);
    return {(frame - used).center(), used};
}

// Where no display is named, SDL tries every driver, and some of them complain on standard error.
bool namesDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

// When the named display does not answer, SDL falls back on a driver that shows nothing.
bool fellBack() {
    // SDL gives null here before its video has started, so this may be asked only after
    // SDL_InitSubSystem() has succeeded.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy");
}

}  // namespace

std::unique_ptr<Surface> Surface::openWindow(Size size, const SurfaceAttributes& attributes,
                                             std::string& problem) {
    return open(size, attributes, false, problem);
}

std::unique_ptr<Surface> Surface::openOffscreen(Size size, std::string& problem) {
    // Override priority beats an SDL_VIDEODRIVER in the environment. The hint must be set before
    // open() starts SDL's video, which is when the driver is chosen.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return open(size, {}, true, problem);
}

std::unique_ptr<Surface> Surface::open(Size size, const SurfaceAttributes& attributes, bool offscreen,
                                       std::string& problem) {
    everHadContext = true;
    if (!(offscreen || namesDisplay()) || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 ||
        (!offscreen && fellBack())) {
        problem = "there is no display to open a window on";
        return nullptr;
    }
    // SDL reads these while it creates the window and the context, so they are set before both.
    const std::pair<SDL_GLattr, int> wishes[] = {
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
        {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
        {SDL_GL_CONTEXT_MINOR_VERSION, 0},
        {SDL_GL_RED_SIZE, attributes.red},
        {SDL_GL_GREEN_SIZE, attributes.green},
        {SDL_GL_BLUE_SIZE, attributes.blue},
        {SDL_GL_ALPHA_SIZE, attributes.alpha},
        {SDL_GL_DEPTH_SIZE, attributes.depth},
        {SDL_GL_STENCIL_SIZE, attributes.stencil},
    };
    for (const auto& [attribute, value] : wishes) SDL_GL_SetAttribute(attribute, value);

    // From here on an early return runs the destructor, which copes with a missing window or
    // context and gives back the video subsystem.
    std::unique_ptr<Surface> surface(new Surface);
    surface->window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        static_cast<int>(size.width), static_cast<int>(size.height),
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (surface->window_) surface->context_ = SDL_GL_CreateContext(surface->window_);
    if (!surface->context_) {
        // The error text is copied before `surface` is destroyed, whose SDL calls could change it.
        problem = std::string("cannot start OpenGL ES 2: ") + SDL_GetError();
        return nullptr;
    }
    if (!offscreen) {
        SDL_SetWindowMinimumSize(surface->window_, kSmallestWidth, kSmallestHeight);
        SDL_GL_SetSwapInterval(1);
    }
    contextExists = true;
    return surface;
}

bool Surface::isOpen() {
    return contextExists;
}

Surface::~Surface() {
    // Cleared first, because renderer_ and the textures its batches hold are destroyed after this
    // body, when the context is gone and isOpen() must say so.
    contextExists = false;
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Surface::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

Vec2 Surface::toWorld(Vec2 windowPoint) const {
    // Window points are in the window's units, which on a dense display differ from the drawable
    // pixels that draw() uses. They also count downwards, so y is turned over. In a 1000 x 500
    // window on a 480 x 320 world, (500, 250) gives (375, 250) * 0.64 = (240, 160). A point on a
    // black bar falls outside the visible area.
    const Size window = sizeFrom(SDL_GetWindowSize, window_);
    const Rect used = letterbox(window);
    return (Vec2{windowPoint.x, window.height - windowPoint.y} - used.origin) *
           (visibleSize().width / used.size.width);
}

void Surface::draw() {
    renderer_.begin({0, letterbox(sizeFrom(SDL_GL_GetDrawableSize, window_)), visibleSize()});
    Stage::get().draw(renderer_);
    renderer_.end();
    // Comes after end(), which is what submits the last batches.
    Font::endFrame();
}

void Surface::present() {
    SDL_GL_SwapWindow(window_);
}

Image Surface::readPixels() const {
    const Size size = sizeFrom(SDL_GL_GetDrawableSize, window_);
    Image image(static_cast<int>(size.width), static_cast<int>(size.height));
    // Reads the back buffer, whose content is undefined once present() has swapped it, so this
    // belongs between draw() and present().
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL gives the bottom row first, so rows are swapped end for end. With 3 rows, 0 and 2
    // change places and the middle one stays.
    for (int y = 0; y < image.height / 2; ++y) {
        std::swap_ranges(&image.at(0, y), &image.at(0, y) + image.width, &image.at(0, image.height - 1 - y));
    }
    return image;
}

}  // namespace platform

#ifdef __SANITIZE_ADDRESS__
// Mesa leaks at exit, so a run that has drawn goes without the leak check.
extern "C" int __lsan_is_turned_off() {
    return platform::everHadContext;
}
#endif
