#pragma once

#include <cstdint>

// What the raise slider and the buy-in slider have in common.

// The amount that lies `share` (0 to 1) of the way from lowest to highest, in single precision and never
// outside the two. A range that is empty or upside down gives `lowest`.
std::int64_t amountBetween(std::int64_t lowest, std::int64_t highest, float share);

// The sounds of a moving knob: a tick for every ten percent, and a chime at the top.
class SliderSounds {
public:
    explicit SliderSounds(int topPercent) : topPercent_(topPercent) {}

    void restAt(int percent);  // silently
    void moveTo(int percent);

private:
    int topPercent_;
    int percent_ = 0;
    int tens_ = 0;
};
