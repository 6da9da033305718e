#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace practice {

// A stream of chance of its own (SplitMix64), so that the same seed gives the same hands on every machine,
// whatever the client or another table draws meanwhile.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t mixed = state_ += 0x9E3779B97F4A7C15;
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
        return mixed ^ (mixed >> 31);
    }

    // Both ends included.
    int between(int lowest, int highest) {
        return lowest + static_cast<int>(next() % (highest - lowest + 1));
    }
    bool chance(int percent) { return between(1, 100) <= percent; }

    template <typename T>
    void shuffle(std::vector<T>& list) {
        for (std::size_t left = list.size(); left > 1; --left) std::swap(list[left - 1], list[next() % left]);
    }

private:
    std::uint64_t state_;
};

}  // namespace practice
