/*
 * Loads the card's layout, fills in its two texts and connects its button. Adding the card to the
 * scene and removing it again are left to the caller, whose callback decides what a press does.
 */
#include "Classes/TableComponents/RewardCard.h"

#include "Classes/Public/Screen/Buttons.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

Ref<Layout> loadRewardCard(const std::string& message, const std::string& amount,
                           std::function<void()> onButton) {
    Ref<Layout> card = loadLayout("UI/GameScene/GameScene_Layer_LeveUp.csb");
    if (!card) return nullptr;
    card->setCascadeOpacity(true);
    // The fade-in needs a transparent start.
    card->setOpacity(0);
    card->runAction(act::fadeIn(kRewardCardFadeTime));

    card->find<Text>("Message")->setText(message);
    card->find<Text>("Number")->setText(amount);

    auto* button = card->find<Button>("Button");
    // A local copy, so the changed background values apply to this button alone.
    PressEffect press = rectPress();
    press.backgroundStep = 0.3f;
    press.backgroundScale = 0.7f;
    button->setPressEffect(press);
    button->onTap(std::move(onButton));
    return card;
}
