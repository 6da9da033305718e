#include "Classes/TableComponents/LvUpLayer.h"

#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/PressEffects.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr float kFadeTime = 0.4f;

}  // namespace

bool LvUpLayer::init(const std::string& message, std::int64_t reward) {
    layout_ = loadScreenLayout("UI/GameScene/GameScene_Layer_LeveUp.csb");
    if (!layout_) return false;
    addChild(layout_, 0, "LevelUp");
    layout_->setCascadeOpacity(true);
    layout_->setOpacity(0);
    layout_->runAction(act::fadeIn(kFadeTime));

    layout_->find<Text>("Message")->setText(message);
    layout_->find<Text>("Number")->setText(localTools::ToChipString(reward, false));
    auto* button = layout_->find<Button>("Button");
    PressEffect press = rectPress();
    press.backgroundStep = 0.3f;
    press.backgroundScale = 0.7f;
    button->setPressEffect(press);
    button->onTap([this] { HideLayer(); });
    return true;
}

void LvUpLayer::HideLayer() {
    layout_->stopAllActions();
    layout_->runAction(act::sequence({act::fadeOut(kFadeTime), act::call([this] { removeFromParent(); })}));
}
