#pragma once

#include <functional>

#include "Platform/Base/Geometry.h"

namespace platform {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// The one finger, in world coordinates.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

// The answer to a touch that begins.
enum class TouchClaim {
    Ignore,   // hear no more of it
    Share,    // follow it, and let those beneath have it too
    Swallow,  // follow it, and hide it from those beneath
};

// Hears of every touch that begins anywhere and that nothing above has swallowed; testing the place is up to
// `began`. The other three, which may be empty, run only for a touch that it claimed.
struct TouchListener {
    std::function<TouchClaim(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;

    void follow(TouchPhase phase, const Touch& touch) const;
};

}  // namespace platform
