/*
 * Supplies the fades, moves and one-shot animations that the parts of a table start on their
 * nodes. The Anew helpers first stop everything the node is doing, moves included, so that an
 * older fade cannot work against the new one.
 */
#include "Classes/Table/TableMotion.h"

using namespace platform;

namespace table {

void fadeInAnew(Node* node, float duration) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(act::fadeIn(duration));
}

void fadeOutAnew(Node* node, float duration) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(act::fadeOut(duration));
}

void setOpacityAnew(Node* node, int opacity) {
    if (!node) return;
    node->stopAllActions();
    node->setOpacity(opacity);
}

void fadeAndRemove(Node* node, float duration) {
    // Unlike the Anew helpers, this leaves running actions alone, so a node can go on moving while
    // it fades.
    if (node) node->runAction(act::sequence({act::fadeOut(duration), act::removeSelf()}));
}

ActionRef glideTo(float duration, Vec2 target) {
    return act::eased(ease::sineInOut, act::moveTo(duration, target));
}

ActionRef settleAt(float duration, Vec2 target) {
    return act::eased(ease::sineOut, act::moveTo(duration, target));
}

Layout* addAnimation(Node& parent, const std::string& file, Vec2 position, int z) {
    // An empty animation stands in for a missing file, so that the steps chained to it still run.
    Ref<Layout> animation = loadLayout(file);
    if (!animation) animation = make<Layout>();
    animation->setCascadeOpacity(true);
    animation->setPosition(position);
    parent.addChild(animation, z);
    // The parent holds the animation from here on; the pointer is good until it is removed.
    return animation;
}

void playAndRemove(Layout& animation) {
    animation.onLastFrame([&animation] { animation.removeFromParent(); });
    animation.play();
}

}  // namespace table
