#pragma once

#include "Platform/Render/Surface.h"
#include "Platform/Scene/Application.h"

// Runs the frames in the window, with the mouse as the finger, until the window is closed.
void runEventLoop(platform::Application& application, platform::Surface& surface);
