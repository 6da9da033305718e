#pragma once

#include <memory>
#include <string>

#include "Platform/Render/Image.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Scene/Application.h"

struct SDL_Window;

namespace platform {

// What the stage is drawn on: a window, or memory. The visible area keeps its shape, with black bars where
// the window has another. One a process.
class Surface {
public:
    // Both give null, and say why in `problem`, when there is no display or no OpenGL.
    static std::unique_ptr<Surface> openWindow(Size size, const SurfaceAttributes& attributes,
                                               std::string& problem);
    static std::unique_ptr<Surface> openOffscreen(Size size, std::string& problem);
    static bool isOpen();
    ~Surface();

    void setTitle(const std::string& title);
    Vec2 toWorld(Vec2 windowPoint) const;

    void draw();
    void present();
    const Renderer& renderer() const { return renderer_; }

    // What draw() has drawn.
    Image readPixels() const;
    bool saveScreenshot(const std::string& file) const { return readPixels().savePng(file); }

private:
    static std::unique_ptr<Surface> open(Size size, const SurfaceAttributes& attributes, bool offscreen,
                                         std::string& problem);
    Surface() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Renderer renderer_;
};

}  // namespace platform
