#pragma once

#include "Platform/Widgets/Button.h"

// The press effects. A round button shows `pressedIcon` (which may be empty) over a growing halo.
void useRoundPressEffect(platform::Button* button, std::string pressedIcon = {});
void useRectPressEffect(platform::Button* button);
platform::PressEffect rectPress();  // for a button that changes some of its numbers

// For a touch handler: the title takes the pressed colour while the finger is on the button.
void setButtonTitleTxtColor(platform::Button* button, platform::TouchPhase phase, platform::Color normal,
                            platform::Color pressed);
