/*
 * Shows the shared reward card with a message and the reward as chip text, and on the button's
 * press fades it out before removing the whole pop-up.
 */
#include "Classes/TableComponents/LvUpLayer.h"

#include "Classes/Engine/Tools/localTools.h"
#include "Classes/TableComponents/RewardCard.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

bool LvUpLayer::init(const std::string& message, std::int64_t reward) {
    layout_ = loadRewardCard(message, localTools::ToChipString(reward, false), [this] { HideLayer(); });
    if (!layout_) return false;
    // Its top-left corner is fixed in the layout, and its lines start there.
    layout_->find<Text>("Message")->set(&TextStyle::align, HAlign::Left);
    addChild(layout_, 0, "LevelUp");
    return true;
}

void LvUpLayer::HideLayer() {
    // Ends a fade-in that is still running. A second press restarts the fade-out, so only one
    // removal is ever pending.
    layout_->stopAllActions();
    layout_->runAction(
        act::sequence({act::fadeOut(kRewardCardFadeTime), act::call([this] { removeFromParent(); })}));
}
