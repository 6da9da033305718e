#pragma once

#include <functional>

// Curves that map a progress of 0 to 0 and of 1 to 1.
namespace platform::ease {

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backOut(float t);  // overshoots, then settles

std::function<float(float)> in(float rate);   // t ^ rate
std::function<float(float)> out(float rate);  // t ^ (1 / rate)

}  // namespace platform::ease
