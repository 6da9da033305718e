/*
 * Draws every number from one shared generator, so a fixed seed and the same order of calls repeat
 * them.
 */
#include "Platform/Base/Random.h"

#include <random>

namespace platform::random {
namespace {

std::mt19937& generator() {
    static std::mt19937 instance{std::random_device{}()};
    return instance;
}

}  // namespace

void seed(std::uint32_t value) {
    generator().seed(value);
}

int between(int lowest, int highest) {
    // Equal or reversed bounds give `lowest` without a draw, which leaves the sequence unmoved.
    if (highest <= lowest) return lowest;
    return std::uniform_int_distribution(lowest, highest)(generator());
}

float real(float lowest, float highest) {
    return lowest + (highest - lowest) * std::uniform_real_distribution<float>()(generator());
}

}  // namespace platform::random
