#pragma once

#include "Platform/Widgets/Button.h"

// The two usual answers to a press, for Button::setPressEffect(): the button shrinks a little, and a halo
// grows behind it.

inline platform::PressEffect rectPress() {
    return {.backgroundPicture = "Public/Public_BtRectBg.png", .actionStep = -0.1f, .backgroundStep = 0.1f};
}

// The picture, if any, takes the place of the face.
inline platform::PressEffect roundPress(std::string pressedPicture = {}) {
    return {.actionPicture = std::move(pressedPicture),
            .backgroundPicture = "Public/Public_BtCircleBg.png",
            .actionStep = -0.1f,
            .backgroundStep = 0.3f,
            .backgroundScale = 0.7f};
}
