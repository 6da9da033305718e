#pragma once

#include <cstdint>

// The one source of chance. It is seeded by the system until seed() is called.
namespace platform::random {

void seed(std::uint32_t value);

int between(int lowest, int highest);  // both ends included
float real(float lowest = 0, float highest = 1);

}  // namespace platform::random
