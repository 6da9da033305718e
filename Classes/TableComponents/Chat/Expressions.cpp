/*
 * Derives an expression's file names from its id and plays its animation as a child of the seat,
 * which takes itself away after the last frame.
 */
#include "Classes/TableComponents/Chat/Expressions.h"

#include "Platform/Base/Log.h"
#include "Platform/Layout/Layout.h"

using namespace platform;

namespace {

constexpr int kAboveSeatZ = 199;

}  // namespace

std::string expressionPicture(int id) {
    return format("Png/ExpAnimation/ExpAnimation_biaoqing%d.png", id);
}

void playExpressionAt(Node* seat, int id) {
    if (!seat || !isExpression(id)) return;
    const auto animation = loadLayout(format("Animation/ExpAnimation_biaoqing%d.csb", id));
    if (!animation) return;
    animation->setPosition(seat->size().center());
    seat->addChild(animation, kAboveSeatZ);
    // A plain pointer will do, as the callback belongs to the node; a counted one would keep the
    // node alive through its own callback.
    animation->onLastFrame([node = animation.get()] { node->removeFromParent(); });
    animation->play();
}
