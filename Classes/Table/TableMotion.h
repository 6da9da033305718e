#pragma once

#include "Platform/Actions/Actions.h"
#include "Platform/Layout/Layout.h"

// The movements that the parts of a table share. Times are seconds.
namespace table {

inline constexpr float kQuickFade = 0.3f;
inline constexpr float kSlowFade = 0.4f;

// Each does nothing for null. A fade replaces what the node was doing.
void fadeInAnew(platform::Node* node, float duration);
void fadeOutAnew(platform::Node* node, float duration);
void setOpacityAnew(platform::Node* node, int opacity);
void fadeAndRemove(platform::Node* node, float duration);

platform::ActionRef glideTo(float duration, platform::Vec2 target);   // eases in and out
platform::ActionRef settleAt(float duration, platform::Vec2 target);  // starts fast and slows down

// Adds a designed animation, not yet started.
platform::Layout* addAnimation(platform::Node& parent, const std::string& file, platform::Vec2 position,
                               int z);
void playAndRemove(platform::Layout& animation);

}  // namespace table
