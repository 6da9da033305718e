#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// What each fuzzer defines.
std::string sampleInput();                // a well-formed input to start from
std::vector<std::string> costlyInputs();  // and those that cost the code most, if any
void tryInput(std::string_view bytes);

inline void require(bool holds) {
    if (!holds) std::abort();
}
