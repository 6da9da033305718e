#pragma once

#include "Platform/Actions/Action.h"

// The two ways in which pop-ups open and close.

// ---- A shade fades in while a box springs up from a tenth of its size.

inline constexpr float kSpringTime = 0.3f;
inline constexpr float kSpringScale = 0.1f;

// Stops what the two were doing and shows them. `shown` runs when the shade has faded in.
void springOpen(platform::Node* shade, platform::Node* box, std::function<void()> shown = {});

struct SpringClosing {
    float shadeTime = kSpringTime;
    float boxTime = kSpringTime;
    float boxScale = kSpringScale;
};

// Stops what the two were doing. `closed` runs when the shade has faded out; hiding or removing is up to it.
void springClose(platform::Node* shade, platform::Node* box, std::function<void()> closed,
                 const SpringClosing& closing = {});

// ---- A full-screen layout, anchored at its lower left corner, grows out of a point.

inline constexpr float kGrowTime = 0.25f;

// Shrinks the layout into the point now, and returns the action that brings it back to the whole screen.
[[nodiscard]] platform::ActionRef growFrom(platform::Node* layout, platform::Vec2 point);
[[nodiscard]] platform::ActionRef shrinkTo(platform::Vec2 point);

// The pace of both, for other actions that go with them.
[[nodiscard]] platform::ActionRef withGrowEasing(platform::ActionRef action);
