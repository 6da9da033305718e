/*
 * Sets up the press effects of round and rectangular buttons and recolours a title during a touch.
 */
#include "Classes/Public/Screen/Buttons.h"

using namespace platform;

void useRoundPressEffect(Button* button, std::string pressedIcon) {
    button->setPressEffect({std::move(pressedIcon), "Public/Public_BtCircleBg.png", PressEffect::Mode::Scale,
                            -0.1f, 0.3f, 1, 0.7f});
}

void useRectPressEffect(Button* button) {
    button->setPressEffect(rectPress());
}

PressEffect rectPress() {
    return {{}, "Public/Public_BtRectBg.png", PressEffect::Mode::Scale, -0.1f, 0.1f, 1, 1};
}

// A move with the button still highlighted leaves the colour alone; a move without the highlight,
// or another later phase, brings back the normal one.
void setButtonTitleTxtColor(Button* button, TouchPhase phase, Color normal, Color pressed) {
    if (phase == TouchPhase::Began) {
        button->setTitleColor(pressed);
    } else if (phase != TouchPhase::Moved || !button->isHighlighted()) {
        button->setTitleColor(normal);
    }
}
