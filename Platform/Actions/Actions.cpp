/*
 * Makes the stock actions from two classes, one that changes a node by progress and one that runs
 * a callback. A plan is called with the node at each start and returns a step, which then receives
 * each progress. Start values are therefore read when an action begins, not when it is built, and
 * a restart reads them afresh. Moves and rotations go through shared helpers that take account of
 * other actions on the same node.
 */
#include "Platform/Actions/Actions.h"

#include <cmath>

namespace platform::act {
namespace {

// Gets the node as it is at the start and returns what to do with each progress.
template <class Plan>
class Planned final : public Action {
public:
    Planned(float duration, Plan plan) : Action(duration), plan_(std::move(plan)) {}

    // Copies the plan but not the step, so the clone has no state of a run and must be started
    // itself.
    ActionRef clone() const override { return make<Planned>(duration(), plan_); }

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        // Without a target there is no step, and update() then does nothing.
        step_.reset();
        if (target) step_.emplace(plan_(*target));
    }

    void update(float t) override {
        if (step_) (*step_)(*target(), t);
    }

private:
    Plan plan_;
    std::optional<std::invoke_result_t<Plan, Node&>> step_;
};

template <class Plan>
ActionRef planned(float duration, Plan plan) {
    return make<Planned<Plan>>(duration, std::move(plan));
}

// The callback runs on each update. That means once for duration 0, while delay() passes none and
// merely lets time pass.
class Call final : public Action {
public:
    Call(float duration, std::function<void(Node*)> callback)
        : Action(duration), callback_(std::move(callback)) {}

    ActionRef clone() const override { return make<Call>(duration(), callback_); }

    void update(float) override {
        if (callback_) callback_(target());
    }

private:
    std::function<void(Node*)> callback_;
};

// Exact at t = 1, which from + (to - from) * t is not.
template <class Value>
Value blend(Value from, Value to, float t) {
    return from * (1 - t) + to * t;
}

// Follows `pathFrom(start)`, shifted by whatever else moves the node meanwhile.
template <class PathMaker>
ActionRef move(float duration, PathMaker pathFrom) {
    return planned(duration, [pathFrom](const Node& start) {
        return [path = pathFrom(start.position()), last = start.position(), shift = Vec2{}](Node& node,
                                                                                            float t) mutable {
            // Whatever moved the node since the last step is added to the shift. If this action
            // set (10, 0) and another one made it (10, 5), the shift grows by (0, 5), and a next
            // path point of (20, 0) becomes (20, 5). A moveTo() thus ends away from its position
            // by the total shift.
            shift += node.position() - last;
            last = path(t) + shift;
            node.setPosition(last);
        };
    });
}

// `endFrom(start)` gives the rotation to end at.
template <class EndMaker>
ActionRef rotate(float duration, EndMaker endFrom) {
    // Both ends are fixed at the start. Unlike moves, two rotations about the same axis do not add
    // up, since each sets its own angle.
    return planned(duration, [endFrom](const Node& start) {
        return [from = start.rotation3D(), to = endFrom(start.rotation3D())](Node& node, float t) {
            // Axes that do not turn are left to other actions.
            const Vec3 now = node.rotation3D();
            const Vec3 turned = blend(from, to, t);
            node.setRotation3D({from.x == to.x ? now.x : turned.x, from.y == to.y ? now.y : turned.y,
                                from.z == to.z ? now.z : turned.z});
        };
    });
}

// Adds whole turns to `to` until it is at most 180 degrees from `from`. From 350 to 10, 340 / 360
// rounds to 1 and the result is 370, a turn of 20 degrees. From 10 to 350 the result is -10.
float nearestEqualAngle(float from, float to) {
    return to + 360 * std::round((from - to) / 360);
}

ActionRef instant(std::function<void(Node&)> change) {
    return animate(0, [change = std::move(change)](Node& node, float) { change(node); });
}

}  // namespace

ActionRef moveTo(float duration, Vec2 position) {
    // The outer function gets the position at the start, the inner one the progress.
    return move(duration, [=](Vec2 start) { return [=](float t) { return blend(start, position, t); }; });
}

ActionRef moveBy(float duration, Vec2 distance) {
    return move(duration, [=](Vec2 start) { return [=](float t) { return start + distance * t; }; });
}

ActionRef bezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return move(duration, [=](Vec2 start) {
        return [=](float t) {
            const float u = 1 - t;
            // The cubic Bezier formula, whose weights add up to 1; halfway they are 1/8, 3/8, 3/8
            // and 1/8. The control points are positions in the same space as `start`, not offsets
            // from it.
            return start * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) +
                   end * (t * t * t);
        };
    });
}

ActionRef scaleTo(float duration, float scale) {
    return scaleTo(duration, Vec2{scale, scale});
}

ActionRef scaleTo(float duration, Vec2 scale) {
    // Sets the scale outright, so of two scalings at the same time the one that runs later in the
    // frame wins.
    return planned(duration, [=](const Node& start) {
        return [=, from = start.scale()](Node& node, float t) { node.setScale(blend(from, scale, t)); };
    });
}

ActionRef rotateTo(float duration, float degrees) {
    return rotate(duration, [=](Vec3 from) {
        return Vec3{from.x, from.y, nearestEqualAngle(from.z, degrees)};
    });
}

ActionRef rotateBy(float duration, float degrees) {
    // The x and y axes get equal ends, so rotate() leaves them alone. No nearest angle is sought,
    // so 720 makes two full turns.
    return rotate3DBy(duration, {0, 0, degrees});
}

ActionRef rotate3DTo(float duration, Vec3 degrees) {
    return rotate(duration, [=](Vec3 from) {
        return Vec3{nearestEqualAngle(from.x, degrees.x), nearestEqualAngle(from.y, degrees.y),
                    nearestEqualAngle(from.z, degrees.z)};
    });
}

ActionRef rotate3DBy(float duration, Vec3 degrees) {
    return rotate(duration, [=](Vec3 from) { return from + degrees; });
}

ActionRef fadeTo(float duration, int opacity) {
    return planned(duration, [=](const Node& start) {
        return [=, from = start.opacity()](Node& node, float t) {
            // Rounded, not cut off: from 100 to 51, halfway is 75.5 and gives 76.
            node.setOpacity(static_cast<int>(std::lround(blend<float>(from, opacity, t))));
        };
    });
}

ActionRef fadeIn(float duration) {
    return fadeTo(duration, kOpaque);
}

ActionRef fadeOut(float duration) {
    return fadeTo(duration, 0);
}

ActionRef animate(float duration, std::function<void(Node&, float)> apply) {
    // Shared, so that a repeating action restarts without allocating.
    const auto shared = std::make_shared<decltype(apply)>(std::move(apply));
    // The plan ignores the node, as there are no start values to note. Clones share the one
    // function, including any state it keeps.
    return planned(duration,
                   [shared](const Node&) { return [shared](Node& node, float t) { (*shared)(node, t); }; });
}

ActionRef delay(float duration) {
    return make<Call>(duration, nullptr);
}

ActionRef call(std::function<void()> callback) {
    return callWithNode([callback = std::move(callback)](Node*) {
        if (callback) callback();
    });
}

ActionRef callWithNode(std::function<void(Node*)> callback) {
    return make<Call>(0, std::move(callback));
}

ActionRef place(Vec2 position) {
    return instant([=](Node& node) { node.setPosition(position); });
}

ActionRef show() {
    return instant([](Node& node) { node.setVisible(true); });
}

ActionRef hide() {
    return instant([](Node& node) { node.setVisible(false); });
}

ActionRef removeSelf() {
    // The parent may be the node's last other owner. The runner's list of busy nodes still holds a
    // reference until the pass is over.
    return instant([](Node& node) { node.removeFromParent(); });
}

ActionRef after(float duration, std::function<void()> callback) {
    return sequence({delay(duration), call(std::move(callback))});
}

}  // namespace platform::act
