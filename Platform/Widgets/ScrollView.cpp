/*
 * Moves an inner node behind a clipped view, along one direction. Touches and the wheel set the
 * offset or choose a Motion, and step(), run every frame while the view is on stage, carries that
 * motion on: a held finger is measured for speed, a release glides or springs back, and a timed
 * move runs to its target. Offsets go from -overhang() to 0, and place() is the common way to set
 * one, so that onInnerMoved() hears of it. Code that ends a motion sets motion_ before it calls
 * place(), since subclasses ask isMoving() there.
 */
#include "Platform/Widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Actions/Easing.h"
#include "Platform/Render/Renderer.h"

namespace platform {
namespace {

constexpr float kDefaultBounceDivisor = 4;
constexpr float kDragThreshold = 5;      // points that a finger moves before a tap becomes a drag
constexpr float kPullResistance = 0.5f;  // the share of a drag that the content follows beyond an end
constexpr float kWheelStep = 60;
constexpr float kShortestMove = 1e-6f;
constexpr float kRestDistance = 0.5f;

// Points a second.
constexpr float kTopSpeed = 4000;
constexpr float kRestSpeed = 30;
constexpr float kCatchSpeed = 300;  // a touch on faster content only stops it

// Rates of exponential decay, per second.
constexpr float kVelocityMemory = 25;
// A glide released at 1000 points a second falls below kRestSpeed after ln(1000 / 30) / 4, about
// 0.88 seconds.
constexpr float kGlideFriction = 4;
constexpr float kOvershootFriction = 40;
// 50 points of overshoot shrink to kRestDistance in ln(100) / 16, about 0.29 seconds.
constexpr float kSpring = 16;

// Holds the children, and draws none of the widgets that are far out of view.
class InnerNode : public Node {
protected:
    void drawTree(Renderer& renderer, const DrawState& state) override {
        for (Node* child : children()) {
            if (mayShow(*child, renderer, state)) child->visit(renderer, state);
        }
    }

private:
    static bool mayShow(const Node& child, const Renderer& renderer, const DrawState& state) {
        // A node without a size gives no box to judge by, so it is drawn.
        if (child.size().width <= 0 || child.size().height <= 0) return true;
        // What a row holds may stick out of it.
        const Rect box = child.boxInParent();
        // Tests a box of twice the size about the same centre: 100 x 40 at (0, 0) becomes 200 x 80
        // at (-50, -20).
        return renderer.canShow(state.toWorld.apply(Rect{box.origin - box.size.center(), box.size * 2}));
    }
};

}  // namespace

ScrollView::ScrollView() : bounceDivisor_(kDefaultBounceDivisor), inner_(make<InnerNode>()) {
    setTouchEnabled(true);
    setClipsChildren(true);
    addPart(inner_);
    keepChildrenIn(inner_);
    addPart(touchSensor_, std::numeric_limits<int>::max());
    touchSensor_->setTouchListener({
        .began = [this](const Touch& touch) { return beginTouch(touch); },
        .moved = [this](const Touch& touch) { moveTouch(touch); },
        .ended = [this](const Touch& touch) { endTouch(TouchPhase::Ended, touch); },
        .cancelled = [this](const Touch& touch) { endTouch(TouchPhase::Cancelled, touch); },
    });
}

void ScrollView::copySettings(const Widget& model) {
    Panel::copySettings(model);
    const auto& other = static_cast<const ScrollView&>(model);
    direction_ = other.direction_;
    bounceDivisor_ = other.bounceDivisor_;
    scrollHandler_ = other.scrollHandler_;
    // Passes on the wanted size, not the fitted one, and comes after direction_, which fitInner()
    // reads.
    setInnerSize(other.wantedInnerSize_);
}

void ScrollView::onEnter() {
    touchSensor_->scheduleEveryFrame("motion", [this](float seconds) { step(seconds); });
}

void ScrollView::onExit() {
    Panel::onExit();
    const bool wasTimed = std::exchange(motion_, Motion::Still) == Motion::Timed;
    // An unfinished timed move lands on its target at once, without an event; other motions stop
    // where they are, drawn back within the ends.
    place(withinEnds(wasTimed ? timedMove_.to : offset()));
}

// ---- Geometry

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    onChildrenLaidOut();
}

void ScrollView::setInnerSize(Size size) {
    wantedInnerSize_ = size;
    fitInner();
}

void ScrollView::fitInner() {
    const Size view = size();
    const Size fitted{std::max(wantedInnerSize_.width, view.width),
                      std::max(wantedInnerSize_.height, view.height)};
    // Keeps the top edge of the content in place, as y counts from the bottom. If the inner height
    // grows from 1000 to 1200 in the same view, y = -800 becomes -1000. The old sizes must be read
    // before the next lines replace them.
    const float shift = (view.height - fittedViewSize_.height) - (fitted.height - innerSize().height);
    fittedViewSize_ = view;
    inner_->setSize(fitted);
    inner_->setPositionY(innerPosition().y + shift);
    if (direction_ == Direction::Vertical) {
        timedMove_.from += shift;
        timedMove_.to += shift;
    }
    // Content in motion may lie beyond an end for now; its motion brings it back.
    place(isMoving() ? offset() : withinEnds(offset()));
}

float ScrollView::hiddenAtStart() const {
    return direction_ == Direction::Vertical ? overhang() + offset() : -offset();
}

float ScrollView::withinEnds(float offset) const {
    // std::clamp() needs ordered bounds, hence the max; content that fits can rest at 0 alone.
    return std::clamp(offset, -std::max(overhang(), 0.f), 0.f);
}

float ScrollView::bounceMargin() const {
    return bounceDivisor_ > 0 ? along(size()) / bounceDivisor_ : 0;
}

// ---- Moving

void ScrollView::place(float offset) {
    if (direction_ == Direction::Vertical) {
        inner_->setPositionY(offset);
    } else {
        inner_->setPositionX(offset);
    }
    onInnerMoved();
}

void ScrollView::setInnerPosition(Vec2 position) {
    // A finger stays in charge, so that endTouch() still handles its release.
    if (motion_ != Motion::Held) motion_ = Motion::Still;
    inner_->setPosition(position);
    onInnerMoved();
}

void ScrollView::jumpTo(float offset) {
    if (motion_ != Motion::Held) motion_ = Motion::Still;
    place(withinEnds(offset));
}

void ScrollView::jumpToStart() {
    jumpTo(direction_ == Direction::Vertical ? -overhang() : 0);
}

void ScrollView::jumpToEnd() {
    jumpTo(direction_ == Direction::Vertical ? 0 : -overhang());
}

void ScrollView::scrollBy(float distance, float seconds) {
    const float to = withinEnds(offset() + distance);
    if (std::abs(distance) < kShortestMove || std::abs(to - offset()) < kShortestMove) return;
    timedMove_ = {offset(), to, seconds};
    motion_ = Motion::Timed;
}

void ScrollView::easeTo(float to, float seconds) {
    // The target is not limited here but on arrival, and even a move of no length is started, so
    // that its end is reported.
    timedMove_ = {offset(), to, seconds, true};
    motion_ = Motion::Timed;
}

// Moves the content as far as the bounce margin allows.
void ScrollView::push(float distance) {
    const bool wasInside = offset() == withinEnds(offset());
    const float wanted = offset() + distance;
    const float overshoot = wanted - withinEnds(wanted);
    // With ends at -800 and 0 and a margin of 50, a push of 100 from -20 wants 80 and is placed at
    // 50.
    place(withinEnds(wanted) + std::clamp(overshoot, -bounceMargin(), bounceMargin()));
    raise(ScrollEvent::Scrolling);
    // Further pushes beyond the end start outside and report no new bounce.
    if (wasInside) raiseBounce(overshoot);
}

void ScrollView::raiseBounce(float overshoot) {
    if (overshoot == 0) return;
    // Vertically, a negative overshoot lies below -overhang(), which is the top end.
    if (direction_ == Direction::Vertical) {
        raise(overshoot < 0 ? ScrollEvent::BounceTop : ScrollEvent::BounceBottom);
    } else {
        raise(overshoot > 0 ? ScrollEvent::BounceLeft : ScrollEvent::BounceRight);
    }
}

void ScrollView::raise(ScrollEvent event) {
    onScrollEvent(event);
    if (const ScrollHandler handler = scrollHandler_) handler(this, event);
}

// ---- Input

TouchClaim ScrollView::beginTouch(const Touch& touch) {
    dragged_ = false;
    if (!acceptsTouchAt(touch.location)) return TouchClaim::Ignore;
    // A touch that catches fast content counts as a drag from the start, so its release is no tap.
    dragged_ = motion_ == Motion::Gliding && std::abs(velocity_) > kCatchSpeed;
    // A timed move runs on under a resting finger until moveTouch() sees a real drag.
    if (motion_ != Motion::Timed) motion_ = Motion::Held;
    velocity_ = draggedInFrame_ = 0;
    noteTouch(touch);
    onInnerTouch(TouchPhase::Began, touch);
    return TouchClaim::Share;
}

void ScrollView::moveTouch(const Touch& touch) {
    noteTouch(touch);
    // Until the drag begins, distance counts from the start of the touch: at 4 points nothing
    // happens, at 7 the content moves all 7, and later calls add just the newest part.
    const float distance =
        along(worldToLocal(touch.location) - worldToLocal(dragged_ ? touch.previous : touch.start));
    if (!dragged_ && std::abs(distance) <= kDragThreshold) return;
    dragged_ = true;
    motion_ = Motion::Held;
    draggedInFrame_ += distance;
    push(offset() == withinEnds(offset()) ? distance : distance * kPullResistance);
}

void ScrollView::endTouch(TouchPhase phase, const Touch& touch) {
    noteTouch(touch);
    if (motion_ == Motion::Held) {
        motion_ = Motion::Still;
        // Without a drag this still matters for content caught beyond an end, which has to spring
        // back.
        if (dragged_ || offset() != withinEnds(offset())) onRelease();
    }
    onInnerTouch(dragged_ ? TouchPhase::Cancelled : phase, touch);
}

void ScrollView::onRelease() {
    motion_ = offset() == withinEnds(offset()) ? Motion::Gliding : Motion::Returning;
}

bool ScrollView::onWheel(Vec2 location, Vec2 steps) {
    if (!acceptsTouchAt(location)) return Panel::onWheel(location, steps);
    const float distance = (direction_ == Direction::Vertical ? -steps.y : steps.y - steps.x) * kWheelStep;
    const float wanted = offset() + distance;
    // Taken before jumpTo(), which cuts it off: one step from -30 towards 0 wants 30, lands on 0
    // and reports a bounce of 30.
    const float overshoot = wanted - withinEnds(wanted);
    jumpTo(wanted);
    raise(ScrollEvent::Scrolling);
    raiseBounce(overshoot);
    return true;
}

// ---- Motion

void ScrollView::step(float seconds) {
    // The speed below is divided by this time.
    if (seconds <= 0) return;
    switch (motion_) {
        case Motion::Still: break;
        case Motion::Held: {
            const float latest =
                std::clamp(std::exchange(draggedInFrame_, 0) / seconds, -kTopSpeed, kTopSpeed);
            // Blends by elapsed time: in a frame of 1/60 second the old speed keeps about 66%. A
            // finger that rests before letting go lets the speed fade, so no glide follows.
            velocity_ = std::lerp(latest, velocity_, std::exp(-kVelocityMemory * seconds));
            break;
        }
        case Motion::Gliding: glide(seconds); break;
        case Motion::Returning: springBack(seconds); break;
        case Motion::Timed: advanceTimedMove(seconds); break;
    }
}

void ScrollView::glide(float seconds) {
    const bool inside = offset() == withinEnds(offset());
    velocity_ *= std::exp(-(inside ? kGlideFriction : kOvershootFriction) * seconds);
    if (std::abs(velocity_) >= kRestSpeed) return push(velocity_ * seconds);
    // Beyond an end the spring takes over, and InertiaEnded is not raised.
    motion_ = inside ? Motion::Still : Motion::Returning;
    if (inside) raise(ScrollEvent::InertiaEnded);
}

void ScrollView::springBack(float seconds) {
    const float home = withinEnds(offset());
    const float left = (offset() - home) * std::exp(-kSpring * seconds);
    if (std::abs(left) < kRestDistance) motion_ = Motion::Still;
    place(isMoving() ? home + left : home);
    raise(ScrollEvent::Scrolling);
}

void ScrollView::advanceTimedMove(float seconds) {
    TimedMove& move = timedMove_;
    move.elapsed += seconds;
    // A duration of 0 arrives at once, so the division below is not reached.
    const bool arrived = move.elapsed >= move.duration;
    const float t = arrived ? 1 : move.elapsed / move.duration;
    if (arrived) motion_ = Motion::Still;
    // The content may have changed size during the move, so the target is limited again.
    place(arrived ? withinEnds(move.to) : std::lerp(move.from, move.to, move.eased ? ease::sineOut(t) : t));
    raise(ScrollEvent::Scrolling);
    // Raised last, with the motion already over, so that a handler can start the next move.
    if (arrived) raise(ScrollEvent::TimedScrollEnded);
}

}  // namespace platform
