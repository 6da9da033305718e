/*
 * Stateless curves over a progress that is not clamped here; in() and out() return closures that
 * hold their own copy of the rate.
 */
#include "Platform/Actions/Easing.h"

#include <cmath>

#include "Platform/Base/Geometry.h"

namespace platform::ease {

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2);
}

float sineInOut(float t) {
    return (1 - std::cos(t * kPi)) / 2;
}

float backOut(float t) {
    constexpr float kOvershoot = 1.70158f;  // peaks 10% past the end
    const float rest = t - 1;
    return 1 + rest * rest * ((kOvershoot + 1) * rest + kOvershoot);
}

std::function<float(float)> in(float rate) {
    return [rate](float t) { return std::pow(t, rate); };
}

std::function<float(float)> out(float rate) {
    // With a rate of 2 this is in(0.5), a square root: 0.25 gives 0.5.
    return in(1 / rate);
}

}  // namespace platform::ease
