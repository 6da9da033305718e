/*
 * Shows and hides a boxed message with spring motions. init must succeed before the other methods
 * are used, as it finds the box and the shade they work on. The owner supplies the icon and the
 * text.
 */
#include "Classes/Shop/Store/ShopTip.h"

#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/PopupMotion.h"
#include "Classes/Shop/PlacePicture.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr float kShadeFadeOutTime = 0.2f;

}  // namespace

Ref<ShopTip> ShopTip::createResult() {
    const auto tip = makeAndInit<ShopTip>("UI/Shop/ShopLayer_queren.csb", "tips_xxk");
    // The button belongs to the tip, so its handler holds a plain pointer; a Ref captured here
    // would make the tip keep itself alive.
    if (tip) tip->find<Widget>("bt_ok")->onTap([self = tip.get()] { self->hideTip(); });
    return tip;
}

bool ShopTip::init(const std::string& layoutFile, const std::string& boxName) {
    const auto layout = loadScreenLayout(layoutFile);
    if (!layout) return false;
    addChild(layout);
    shade_ = layout->find("touch_panel");
    box_ = layout->find(boxName);
    setVisible(false);
    return true;
}

void ShopTip::setIcon(const std::string& picture) {
    placePicture(box_, picture, box_->find("shop_Icon")->position(), "GoodsIcon");
}

void ShopTip::setDescription(const std::string& text) {
    box_->find<Text>("shop_des")->setText(text);
}

void ShopTip::showTip() {
    springOpen(shade_, box_);
    setVisible(true);
}

void ShopTip::hideTip(std::function<void()> closed) {
    const auto finish = [this, closed = std::move(closed)] {
        // Hiding comes before the callback, so that a callback which shows the tip again is not
        // undone.
        setVisible(false);
        if (closed) closed();
    };
    springClose(shade_, box_, finish, {.shadeTime = kShadeFadeOutTime});
}
