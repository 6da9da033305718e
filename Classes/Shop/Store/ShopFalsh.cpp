/*
 * Puts an endlessly repeating sweep of light on a button. placeOn builds the node, whose init
 * clips a moving band to the stencil's shape, then scales it by the stencil size that init stored.
 */
#include "Classes/Shop/Store/ShopFalsh.h"

#include <algorithm>

#include "Platform/Actions/Actions.h"
#include "Platform/Render/ClipNode.h"
#include "Platform/Render/Sprite.h"

using namespace platform;

namespace {

constexpr float kSweepTime = 1;
constexpr float kRestTime = 2;
constexpr float kRimShare = 0.05f;  // keeps the band off the button's rim
constexpr int kBandZ = 2;
constexpr int kOverlayZ = 100;

}  // namespace

void ShopFalsh::placeOn(Node* button) {
    const auto glint = create();
    if (!glint) return;
    const Size room = button->size();
    const Size shine = glint->getShopFalshSize();
    // The tighter side decides: on a 300 by 90 button a 200 by 100 stencil gets min(1.5, 0.9) -
    // 0.05 = 0.85.
    glint->setScale(std::min(room.width / shine.width, room.height / shine.height) - kRimShare);
    glint->setPosition(room.center());
    button->addChild(glint, kOverlayZ);
}

bool ShopFalsh::init() {
    const auto stencil = Sprite::create("Public/Public_shopfalsh02.png");
    const auto band = Sprite::create("Public/Public_shopfalsh01.png");
    if (!stencil || !band) return false;

    shineSize_ = stencil->size();
    const auto clip = make<ClipNode>(stencil);
    clip->setSize(shineSize_);
    addChild(clip);

    const Vec2 start{-shineSize_.width, 0};
    band->setPosition(start);
    // The band is put back before the rest, so it waits one stencil width to the left and not at
    // the end of its path.
    band->runAction(act::forever(
        act::sequence({act::moveTo(kSweepTime, -start), act::place(start), act::delay(kRestTime)})));
    clip->addChild(band, kBandZ);
    return true;
}
