#include "Classes/TableComponents/LvUpLayer.h"

#include "Classes/Engine/Tools/localTools.h"
#include "Classes/TableComponents/RewardCard.h"
#include "Platform/Actions/Actions.h"

using namespace platform;

bool LvUpLayer::init(const std::string& message, std::int64_t reward) {
    layout_ = loadRewardCard(message, localTools::ToChipString(reward, false), [this] { HideLayer(); });
    if (!layout_) return false;
    addChild(layout_, 0, "LevelUp");
    return true;
}

void LvUpLayer::HideLayer() {
    layout_->stopAllActions();
    layout_->runAction(
        act::sequence({act::fadeOut(kRewardCardFadeTime), act::call([this] { removeFromParent(); })}));
}
