#pragma once

namespace platform {

// The bits that the application wants of its drawing surface.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 0;
    int stencil = 8;
};

// What a host (the desktop program, the driver) calls on the application. Its end is its destructor.
class Application {
public:
    virtual ~Application() = default;

    virtual bool onLaunch() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
};

}  // namespace platform
