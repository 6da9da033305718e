#pragma once

#include "Platform/Base/ThreadTime.h"

namespace platform {

// Counts the main thread's time inside OpenGL while it lives. With no GPU that is where the pixels are made.
class GpuTime {
public:
    GpuTime() { total_ -= threadSeconds(); }
    GpuTime(const GpuTime&) = delete;
    ~GpuTime() { total_ += threadSeconds(); }

    // What the calling main thread has spent outside OpenGL.
    static double otherSeconds() { return threadSeconds() - total_; }

private:
    static inline double total_ = 0;
};

}  // namespace platform
