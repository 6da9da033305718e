#pragma once

#include "Platform/Layout/Layout.h"

// The card of the level-up and free-chips pop-ups: a message, an amount of chips and one button. It fades in
// when it is added. Null when the layout is missing.
platform::Ref<platform::Layout> loadRewardCard(const std::string& message, const std::string& amount,
                                               std::function<void()> onButton);

inline constexpr float kRewardCardFadeTime = 0.4f;
