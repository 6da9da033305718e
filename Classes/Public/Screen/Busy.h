#pragma once

#include <optional>

#include "Platform/Scene/Node.h"

// The busy state of a screen or pop-up: a spinner, and optionally a mask that takes every touch.

inline constexpr const char* kSpinnerName = "LoadingRound";
inline constexpr const char* kBusyMaskName = "netMaskLayer";

struct BusyOptions {
    std::optional<platform::Vec2> position;  // in the parent; by default half the visible size
    std::optional<int> maskZ;                // adds the transparent mask at this z
    float fadeDelay = 0;                     // seconds unseen, so that a quick reply never shows the spinner
    float fadeTime = 0;
};

// False, with nothing changed, when the parent is already busy. The spinner lies above all its siblings.
bool showBusy(platform::Node* parent, const BusyOptions& options = {});

// Adds the transparent mask unless the parent has one, whether or not a spinner shows.
void addBusyMask(platform::Node* parent, int z);

// Removes spinner and mask. True when there was a spinner.
bool hideBusy(platform::Node* parent);

// Fades the spinner out, then removes it.
void fadeOutBusy(platform::Node* parent, float seconds);

bool isBusy(const platform::Node* parent);
