#pragma once

#include "Platform/Actions/Action.h"
#include "Platform/Layout/Layout.h"

// What moves in the background of the loading, login and lobby screens.

void addDriftingSuits(platform::Node* backdrop);

// Two drifts of stars that mirror each other.
void addStars(platform::Node* backdrop);

// An animation whose pictures all add their light to what lies behind. Null when the file is missing.
platform::Ref<platform::Layout> loadTwinkles(const std::string& file);

inline constexpr const char* kTickerLayout = "UI/LoginScene/LoginLayer_sysMsg.csb";

// Runs the text once across the window, from right to left at a point a frame, then calls `atEnd`.
void runTicker(platform::Node* tickerLayout, const std::string& text, std::function<void()> atEnd);
