#pragma once

#include <sys/resource.h>

#include <cstddef>

// Of the address sanitizer, under which the tests run; g++ 12 ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

namespace test {

// The bytes allocated and not yet freed.
inline std::size_t allocatedBytes() {
    return __sanitizer_get_current_allocated_bytes();
}

// The most memory that the process has held so far.
inline long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace test
