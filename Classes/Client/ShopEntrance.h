#pragma once

#include <functional>

#include "Classes/Engine/Tracking/Behavior.h"

// The way into the shop for code that lies below it.

// The launch passes a function that shows the shop pop-up on the running screen.
void setShopOpener(std::function<void()> opener);

// Notes the place for tracking and shows the shop.
void openShopFrom(InShopPlace place);
