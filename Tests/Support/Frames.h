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

// Moves the finger there in ten frames, and lifts it at once or after it has come to rest.
enum class Release { Flung, AtRest };
void dragFrom(platform::Vec2 worldPoint, platform::Vec2 distance, Release release = Release::AtRest);

}  // namespace test
