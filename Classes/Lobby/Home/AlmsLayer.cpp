/*
 * Puts the offer on a reward card whose callback leads to HideLayer, which has the lobby send the
 * request before the pop-up goes.
 */
#include "Classes/Lobby/Home/AlmsLayer.h"

#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Lobby/Home/MainScene.h"
#include "Classes/TableComponents/RewardCard.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

bool AlmsLayer::init(const std::string& offer, std::int64_t amount) {
    const auto card = loadRewardCard(offer, localTools::itoStr(amount), [this] { HideLayer(); });
    if (!card) return false;
    addChild(card, 0, "Brannock");
    card->find<Text>("Title")->setText(textOf("STR_ALMS_TITLE"));

    auto* text = card->find<Text>("Message");
    text->setPosition({60, 195});
    text->setSize({500, 104});
    text->set(&TextStyle::verticalAlign, VAlign::Middle);
    text->set(&TextStyle::lineHeight, 26);
    return true;
}

void AlmsLayer::HideLayer() {
    // The parent has to be read before removeFromParent, which detaches the layer and may destroy
    // it, so nothing may follow that call.
    if (auto* lobby = dynamic_cast<MainScene*>(parent())) lobby->receiveAlms();
    removeFromParent();
}
