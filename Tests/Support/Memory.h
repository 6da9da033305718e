#pragma once

#include <sys/resource.h>

namespace test {

// The most memory that the process has held so far.
inline long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace test
