#pragma once

#include <chrono>
#include <ctime>

namespace platform {

// The processor time that the calling thread has taken so far.
inline std::chrono::nanoseconds threadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

inline double threadSeconds() {
    return std::chrono::duration<double>(threadTime()).count();
}

}  // namespace platform
