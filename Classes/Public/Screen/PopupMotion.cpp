/*
 * Builds pop-up motions from actions that run together: a shade and box that spring, and a layout
 * that grows from a point or shrinks to one. springOpen() and springClose() start their actions
 * themselves; growFrom() and shrinkTo() hand theirs to the caller to run.
 */
#include "Classes/Public/Screen/PopupMotion.h"

#include "Platform/Actions/Actions.h"

using namespace platform;

namespace {

ActionRef scaleAndMove(float scale, Vec2 position) {
    return withGrowEasing(act::together({act::scaleTo(kGrowTime, scale), act::moveTo(kGrowTime, position)}));
}

ActionRef spring(float seconds, float scale, int opacity) {
    return act::together(
        {act::eased(ease::backOut, act::scaleTo(seconds, scale)), act::fadeTo(seconds, opacity)});
}

}  // namespace

void springOpen(Node* shade, Node* box, std::function<void()> shown) {
    for (Node* node : {shade, box}) {
        // Stopping a close under way also drops its `closed` call, which could otherwise hide or
        // remove what is being opened.
        node->stopAllActions();
        node->setVisible(true);
        node->setOpacity(0);
    }
    shade->runAction(act::sequence({act::fadeIn(kSpringTime), act::call(std::move(shown))}));
    box->setScale(kSpringScale);
    box->runAction(spring(kSpringTime, 1, kOpaque));
}

// `closed` waits for the shade alone, so a boxTime longer than shadeTime leaves the box still
// moving when it runs.
void springClose(Node* shade, Node* box, std::function<void()> closed, const SpringClosing& closing) {
    shade->stopAllActions();
    shade->runAction(act::sequence({act::fadeOut(closing.shadeTime), act::call(std::move(closed))}));
    box->stopAllActions();
    box->runAction(spring(closing.boxTime, closing.boxScale, 0));
}

ActionRef growFrom(Node* layout, Vec2 point) {
    layout->setScale(0);
    layout->setPosition(point);
    return scaleAndMove(1, {});
}

ActionRef shrinkTo(Vec2 point) {
    return scaleAndMove(0, point);
}

ActionRef withGrowEasing(ActionRef action) {
    constexpr float kRate = 0.25f;
    return act::eased(ease::out(kRate), std::move(action));
}
