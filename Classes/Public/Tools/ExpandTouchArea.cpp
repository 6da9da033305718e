/*
 * Claims a touch that starts on the area and, when it ends, hands the registered node to the
 * callback, provided that node still exists.
 */
#include "Classes/Public/Tools/ExpandTouchArea.h"

using namespace platform;

void ExpandTouchArea::addObj(Node* node, bool addAsChild) {
    target_ = node;
    if (addAsChild) addChild(node);
}

TouchClaim ExpandTouchArea::claimTouch(const Touch& touch) {
    return swallowsTouchAt(touch.location) ? TouchClaim::Swallow : TouchClaim::Ignore;
}

// Wherever the touch ends.
void ExpandTouchArea::followTouch(TouchPhase phase, const Touch&) {
    if (phase == TouchPhase::Ended && callback_ && target_.get()) callback_(target_.get());
}
