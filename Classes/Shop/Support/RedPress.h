#pragma once

#include "Platform/Widgets/Button.h"

// The customer-service buttons light up red while they are pressed.
inline void useRedPressEffect(platform::Button* button) {
    button->setPressEffect({.actionPicture = "Public/Public_Button_Red1.png",
                            .backgroundPicture = "Public/Public_BtRectBg.png",
                            .actionStep = -0.1f,
                            .backgroundStep = 0.3f,
                            .backgroundScale = 0.7f});
}
