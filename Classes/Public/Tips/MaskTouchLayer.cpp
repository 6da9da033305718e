/*
 * Swallows each touch on the veil and, when one ends outside the chosen node, calls the callback
 * with false; the closing sound is decided earlier, when the touch starts.
 */
#include "Classes/Public/Tips/MaskTouchLayer.h"

#include "Classes/Engine/SoundSystem/SoundSystem.h"

using namespace platform;

Ref<MaskTouchLayer> MaskTouchLayer::create(int alpha, Callback callback) {
    const auto mask = makeAndInit<MaskTouchLayer>(std::move(callback));
    mask->setOpacity(alpha);
    return mask;
}

MaskTouchLayer::MaskTouchLayer() : ColorLayer(kBlack) {}

bool MaskTouchLayer::init(Callback callback) {
    callback_ = std::move(callback);
    return true;
}

bool MaskTouchLayer::isOutsideChosenNode(Vec2 point) const {
    return !chosenNode_.get() || !chosenNode_.get()->containsWorldPoint(point);
}

TouchClaim MaskTouchLayer::claimTouch(const Touch& touch) {
    // Without a chosen node the press stays silent, though its end still reaches the callback.
    if (callback_ && chosenNode_.get() && isOutsideChosenNode(touch.location)) playSound(kCloseSound);
    return TouchClaim::Swallow;
}

void MaskTouchLayer::followTouch(TouchPhase phase, const Touch& touch) {
    if (phase == TouchPhase::Ended && callback_ && isOutsideChosenNode(touch.location)) callback_(false);
}
