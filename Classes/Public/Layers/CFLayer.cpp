/*
 * Stacks three sub-layers and listens for the back key from onEnter to onExit, while it stands in
 * KeypadDispatchCenter's list. init has to run first, since the addTo functions reach straight
 * into the sub-layers.
 */
#include "Classes/Public/Layers/CFLayer.h"

#include "Classes/Public/Screen/Busy.h"

using namespace platform;

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kContentZ = 50;
constexpr int kUiZ = 100;

}  // namespace

bool CFLayer::init() {
    backFunction_ = nullptr;
    backgroundLayer_ = addSubLayer(kBackgroundZ);
    contentLayer_ = addSubLayer(kContentZ);
    uiLayer_ = addSubLayer(kUiZ);
    return true;
}

Ref<Node> CFLayer::addSubLayer(int z) {
    const auto layer = make<Layer>();
    addChild(layer, z);
    return layer;
}

bool CFLayer::onBackKeyDown() {
    // Without a function the key isn't consumed, and the next older delegate is asked.
    return backFunction_ && backFunction_();
}

void CFLayer::onEnter() {
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}

void CFLayer::onExit() {
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}

void CFLayer::addLoadingRound() {
    showBusy(this, {.maskZ = kUiZ});
}

void CFLayer::removeLoadingRound() {
    hideBusy(this);
}
