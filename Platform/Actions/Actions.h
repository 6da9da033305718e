#pragma once

#include <functional>
#include <vector>

#include "Platform/Actions/Action.h"
#include "Platform/Actions/Easing.h"

// The stock of actions. Times are seconds and angles clockwise degrees.
//
//     box->runAction(act::sequence({act::eased(ease::backOut, act::scaleTo(0.3f, 1)), act::call(onOpen)}));
namespace platform::act {

// Moves that run on one node at the same time add up.
ActionRef moveTo(float duration, Vec2 position);
ActionRef moveBy(float duration, Vec2 distance);
ActionRef bezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end);

ActionRef scaleTo(float duration, float scale);
ActionRef scaleTo(float duration, Vec2 scale);
ActionRef rotateTo(float duration, float degrees);  // the shorter way round; use rotateBy for whole turns
ActionRef rotateBy(float duration, float degrees);
ActionRef rotate3DTo(float duration, Vec3 degrees);  // the shorter way round each axis
ActionRef rotate3DBy(float duration, Vec3 degrees);

// All three start from the opacity that the node has.
ActionRef fadeTo(float duration, int opacity);
ActionRef fadeIn(float duration);
ActionRef fadeOut(float duration);

// Calls `apply` on every frame with the progress from 0 to 1.
ActionRef animate(float duration, std::function<void(Node& target, float t)> apply);

ActionRef delay(float duration);
ActionRef call(std::function<void()> callback);
ActionRef callWithNode(std::function<void(Node* target)> callback);
ActionRef place(Vec2 position);
ActionRef show();
ActionRef hide();
ActionRef removeSelf();

// Null entries are left out.
ActionRef sequence(std::vector<ActionRef> steps);
ActionRef together(std::vector<ActionRef> actions);
ActionRef repeat(ActionRef action, int times);
ActionRef forever(ActionRef action);  // only as the outermost action

// Runs the action with its progress bent by a curve from Easing.h.
ActionRef eased(std::function<float(float)> curve, ActionRef action);

// A delay, then a call.
ActionRef after(float duration, std::function<void()> callback);

}  // namespace platform::act
