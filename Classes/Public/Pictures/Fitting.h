#pragma once

#include <algorithm>

#include "Platform/Base/Geometry.h"

// The scale that makes the picture fit; never above 1, and 1 without a room.
inline float scaleToFit(platform::Size picture, platform::Size room) {
    if (picture.width <= 0 || picture.height <= 0 || room.width <= 0) return 1;
    return std::min({1.0f, room.width / picture.width, room.height / picture.height});
}
