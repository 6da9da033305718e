/*
 * Gives a button the close sound and hands it the action for a tap.
 */
#include "Classes/Public/Screen/CloseButton.h"

#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Platform/Widgets/Widget.h"

void wireCloseButton(platform::Widget* button, std::function<void()> close) {
    button->setPressSound(kCloseSound);
    button->onTap(std::move(close));
}
