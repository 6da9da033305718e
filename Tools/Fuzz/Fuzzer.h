#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

// What each fuzzer defines.
std::string sampleInput();  // a well-formed input to start from
void tryInput(std::string_view bytes);

inline void require(bool holds) {
    if (!holds) std::abort();
}
