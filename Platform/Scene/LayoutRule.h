#pragma once

#include <optional>

#include "Platform/Base/Geometry.h"

namespace platform {

// A share of the parent's width or height, plus points: "100%-20" is {1, -20}.
struct Length {
    float share = 0;
    float points = 0;

    constexpr float resolve(float whole) const { return share * whole + points; }
};

// What the layout pass sets on a node; what is left out stays as it is.
struct LayoutRule {
    std::optional<Length> x;
    std::optional<Length> y;
    std::optional<Length> width;
    std::optional<Length> height;
};

}  // namespace platform
