#include "Classes/TableComponents/RewardCard.h"

#include "Platform/Actions/Actions.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

Ref<Layout> loadRewardCard(const std::string& message, const std::string& amount,
                           std::function<void()> onButton) {
    Ref<Layout> card = loadLayout("UI/GameScene/GameScene_Layer_LeveUp.csb");
    if (!card) return nullptr;
    card->setCascadeOpacity(true);
    card->setOpacity(0);
    card->runAction(act::fadeIn(kRewardCardFadeTime));

    card->find<Text>("Message")->setText(message);
    card->find<Text>("Number")->setText(amount);

    auto* button = card->find<Button>("Button");
    button->setPressEffect({.backgroundPicture = "Public/Public_BtRectBg.png",
                            .actionStep = -0.1f,
                            .backgroundStep = 0.3f,
                            .backgroundScale = 0.7f});
    button->onTap(std::move(onButton));
    return card;
}
