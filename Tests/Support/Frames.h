#pragma once

#include "Platform/Scene/Stage.h"

// Stepping the stage and touching it, for tests below the level of the whole client.
namespace test {

void stepFrames(int count = 1);
void stepSeconds(double seconds);

// A new empty scene that is already running.
platform::Scene* runEmptyScene();

// Down and up in one place, with a frame after each.
void tapAt(platform::Vec2 worldPoint);
void tap(const platform::Node* node);

}  // namespace test
