#pragma once

#include "Platform/Base/Geometry.h"
#include "Platform/Scene/Application.h"

// The client's launch and life cycle.
class AppDelegate : public platform::Application {
public:
    static constexpr platform::Size kDesignSize{1136, 640};
    static constexpr platform::SurfaceAttributes kSurfaceAttributes{
        .red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};

    ~AppDelegate() override;

    // False when a screen could not be built.
    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;
};
