/*
 * Keeps the busy state in the parent's own children, found by name, with no flag beside them. The
 * spinner alone decides: a parent with just the mask is not busy, so showBusy() can still add a
 * spinner to it.
 */
#include "Classes/Public/Screen/Busy.h"

#include "Classes/Public/Tips/LoadingRound.h"
#include "Classes/Public/Tips/MaskTouchLayer.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Scene/Stage.h"

using namespace platform;

bool showBusy(Node* parent, const BusyOptions& options) {
    if (isBusy(parent)) return false;
    if (options.maskZ) addBusyMask(parent, *options.maskZ);
    if (const auto spinner = LoadingRound::create()) {
        spinner->setPosition(options.position.value_or(visibleSize().center()));
        if (options.fadeDelay + options.fadeTime > 0) {
            spinner->setOpacity(0);
            spinner->runAction(act::sequence({act::delay(options.fadeDelay), act::fadeIn(options.fadeTime)}));
        }
        parent->addChild(spinner, 0, kSpinnerName);
    }
    return true;
}

void addBusyMask(Node* parent, int z) {
    if (!parent->childByName(kBusyMaskName))
        parent->addChild(MaskTouchLayer::create(0, {}), z, kBusyMaskName);
}

bool hideBusy(Node* parent) {
    // Read before the removals, which would make the answer false.
    const bool wasBusy = isBusy(parent);
    parent->removeChildByName(kSpinnerName);
    parent->removeChildByName(kBusyMaskName);
    return wasBusy;
}

// The parent counts as busy until the fade ends, and the mask is left in place.
void fadeOutBusy(Node* parent, float seconds) {
    Node* spinner = parent->childByName(kSpinnerName);
    if (!spinner) return;
    // A fade-in that is still waiting or running would work against the fade-out.
    spinner->stopAllActions();
    spinner->runAction(act::sequence({act::fadeOut(seconds), act::removeSelf()}));
}

bool isBusy(const Node* parent) {
    return parent->childByName(kSpinnerName) != nullptr;
}
