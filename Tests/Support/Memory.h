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

// The textures that the client has asked OpenGL to keep, and the bytes of their pixels: the driver's own
// memory, which the counts of allocated bytes leave out.
struct TexturesHeld {
    std::ptrdiff_t count = 0;
    std::ptrdiff_t bytes = 0;
};
TexturesHeld texturesHeld();

// What the process has come to hold since this was made, less than nothing when it holds less: the blocks
// that it allocated and the textures that it keeps. Of the blocks it leaves out those that the OpenGL driver
// allocates: Mesa's software driver keeps what it has made of the last frames, the more the further its
// threads fall behind on a busy machine, 15-25 MB more or less from one moment to the next. The textures are
// counted where they are made and deleted instead, so that one that is never deleted still counts. Draw a
// frame before making one, so that the driver's code is loaded and known, and its start is not counted.
class Growth {
public:
    Growth();
    Growth(const Growth&) = delete;
    ~Growth();

    std::ptrdiff_t bytes() const;
    std::ptrdiff_t textures() const { return texturesHeld().count - texturesAtStart_.count; }

private:
    std::ptrdiff_t start_;
    TexturesHeld texturesAtStart_ = texturesHeld();
};

// The most memory that the process has held so far.
inline long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace test
