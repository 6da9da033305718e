/*
 * Places, runs and draws a node of the scene tree. Setters only mark the transform stale;
 * toParent() rebuilds it on demand and toWorld() multiplies it with those of the ancestors.
 * enter() and exit() switch a subtree between running and not, which also decides whether timers
 * and event listeners are active. visit() combines the parent's state with the node's own, and
 * drawTree() settles the order of drawing. Parents hold references to their children, while
 * children point back with a plain pointer that the destructor clears.
 */
#include "Platform/Scene/Node.h"

#include <algorithm>
#include <cmath>

#include "Platform/Actions/Action.h"
#include "Platform/Actions/ActionRunner.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Events.h"
#include "Platform/Scene/Scheduler.h"

namespace platform {

// Owns the subscription, so erasing the entry ends the listening.
struct Node::Listening {
    std::string event;
    Subscription subscription;
};

Node::Node() = default;

Node::~Node() {
    unscheduleAll();
    stopAllActions();
    for (Node* node : partsAndChildren()) node->parent_ = nullptr;
}

// ---- Placement

void Node::setPosition(Vec2 position) {
    position_ = position;
    transformIsStale_ = true;
}

void Node::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    transformIsStale_ = true;
}

void Node::setSize(Size size) {
    // An equal size does not reach onSizeChanged(), so a handler that sets the same size again
    // does not recurse.
    if (size == size_) return;
    size_ = size;
    transformIsStale_ = true;
    onSizeChanged();
}

void Node::setScale(Vec2 scale) {
    scale_ = scale;
    transformIsStale_ = true;
}

void Node::setRotation3D(Vec3 degrees) {
    rotation_ = degrees;
    transformIsStale_ = true;
}

void Node::positionByCorner() {
    positionedByCorner_ = true;
    transformIsStale_ = true;
}

const Transform& Node::toParent() const {
    if (!std::exchange(transformIsStale_, false)) return toParent_;

    Transform shape{scale_.x, 0, 0, scale_.y};
    if (rotation_ != Vec3{}) {
        // About y, then x, then z; the depth that results is dropped.
        const Vec3 turn = rotation_ * toRadians(1);
        const Transform tilt{std::cos(turn.y), std::sin(turn.x) * std::sin(turn.y), 0, std::cos(turn.x)};
        const Transform spin{std::cos(turn.z), -std::sin(turn.z), std::sin(turn.z), std::cos(turn.z)};
        // Applied from right to left: scale, then tilt, then spin.
        shape = spin * tilt * shape;
    }
    const Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
    // Puts the anchor on the position. With size 100 x 50, anchor (0.5, 0.5), scale 2 and position
    // (200, 100), the pivot is (50, 25) and the corner lands at (100, 50). Positioned by corner,
    // it lands at (150, 75), and at scale 1 exactly on the position.
    const Vec2 origin = position_ + (positionedByCorner_ ? pivot : Vec2{}) - shape.apply(pivot);
    toParent_ = {shape.a, shape.b, shape.c, shape.d, origin.x, origin.y};
    return toParent_;
}

Transform Node::toWorld() const {
    // Worked out anew on each call, because a moved ancestor marks only its own transform stale.
    return parent_ ? parent_->toWorld() * toParent() : toParent();
}

void Node::setLayoutRule(const LayoutRule& rule) {
    layoutRule_ = std::make_unique<LayoutRule>(rule);
}

void Node::layOutChildren() {
    for (Node* child : children()) {
        // Shares refer to the size of the part that holds the children, if there is one. The
        // child's size must be settled before its own children are measured against it. Parts get
        // no rule applied here.
        child->applyLayoutRule(content().size_);
        child->layOutChildren();
    }
    onChildrenLaidOut();
}

void Node::applyLayoutRule(Size parentSize) {
    if (!layoutRule_) return;
    // A width of {1, -20} in a parent 400 wide gives 1 * 400 - 20 = 380; a missing length gives
    // back the current value.
    const auto resolve = [](const std::optional<Length>& length, float whole, float current) {
        return length ? length->resolve(whole) : current;
    };
    setSize({resolve(layoutRule_->width, parentSize.width, size_.width),
             resolve(layoutRule_->height, parentSize.height, size_.height)});
    setPosition({resolve(layoutRule_->x, parentSize.width, position_.x),
                 resolve(layoutRule_->y, parentSize.height, position_.y)});
}

// ---- Appearance

bool Node::isVisibleInTree() const {
    return visible_ && (!parent_ || parent_->isVisibleInTree());
}

void Node::setOpacity(int opacity) {
    opacity_ = std::clamp(opacity, 0, kOpaque);
}

void Node::copyPropertiesFrom(const Node& model) {
    name_ = model.name_;
    tag_ = model.tag_;
    userData_ = model.userData_;
    // These go through setters so that a node already in a tree is sorted again and
    // onSizeChanged() runs. If the model has no layout rule, the node keeps the one it has.
    setZ(model.z_);
    setPosition(model.position_);
    setAnchor(model.anchor_);
    setSize(model.size_);
    setScale(model.scale_);
    setRotation3D(model.rotation_);
    if (model.layoutRule_) setLayoutRule(*model.layoutRule_);
    visible_ = model.visible_;
    opacity_ = model.opacity_;
    cascadesOpacity_ = model.cascadesOpacity_;
    color_ = model.color_;
}

bool Node::isWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isWithin(ancestor));
}

// ---- Life cycle

// Handlers add and remove nodes, so both walks go over a copy and look at each node again when they reach it.
void Node::enter() {
    running_ = true;
    if (usedTimers_) Scheduler::get().resume(this);
    ActionRunner::list(*this);
    for (Node* node : partsAndChildren()) {
        // An earlier handler may have taken this node out of the scene, moved the child elsewhere,
        // or added it anew, in which case adopt() has already entered it.
        if (running_ && node->parent_ == this && !node->running_) node->enter();
    }
    if (running_) onEnter();
}

void Node::exit() {
    running_ = false;
    if (usedTimers_) Scheduler::get().pause(this);
    // running_ is already false here, so a child added by onExit() does not enter.
    onExit();
    for (Node* node : partsAndChildren()) {
        if (node->parent_ == this && node->running_) node->exit();
    }
}

void Node::stopSubtree() {
    stopAllActions();
    unscheduleAll();
    for (Node* part : parts_) part->stopSubtree();
    for (Node* child : children_) child->stopSubtree();
}

// ---- Actions

void Node::runAction(Action* action, int tag) {
    if (!expect(action, "no action to run")) return;
    stopAction(action);
    actions_.push_back(action);
    // The tag is set before the start, so the action can already be found by it while it starts.
    // Clearing stopped_ lets an action that was stopped earlier run again.
    action->tag_ = tag;
    action->stopped_ = false;
    action->startWithTarget(this);
    ActionRunner::list(*this);
}

void Node::stopAction(Action* action) {
    if (std::erase(actions_, action) > 0) action->stopped_ = true;
}

void Node::stopActionsByTag(int tag) {
    // Goes over a copy because stopAction() erases from the list. Passing kNoTag stops the actions
    // that were run without a tag.
    for (Action* action : std::vector(actions_)) {
        if (action->tag_ == tag) stopAction(action);
    }
}

void Node::stopAllActions() {
    for (Action* action : actions_) action->stopped_ = true;
    actions_.clear();
}

bool Node::hasAction(int tag) const {
    return std::any_of(actions_.begin(), actions_.end(), [&](Action* action) { return action->tag_ == tag; });
}

// ---- Timers

void Node::addTimer(std::string_view key, float interval, bool repeats, std::function<void(float)> callback) {
    // Spares nodes that never had a timer the calls to the scheduler in enter(), exit() and the
    // destructor. It stays set until unscheduleAll(), even if single timers are unscheduled.
    usedTimers_ = true;
    Scheduler::get().schedule(this, key, {interval, repeats, !running_}, std::move(callback));
}

void Node::schedule(std::string_view key, float interval, std::function<void()> callback) {
    addTimer(key, interval, true, [callback = std::move(callback)](float) { callback(); });
}

void Node::scheduleOnce(std::string_view key, float delay, std::function<void()> callback) {
    addTimer(key, delay, false, [callback = std::move(callback)](float) { callback(); });
}

void Node::scheduleEveryFrame(std::string_view key, std::function<void(float)> callback) {
    addTimer(key, 0, true, std::move(callback));
}

bool Node::isScheduled(std::string_view key) const {
    return Scheduler::get().isScheduled(this, key);
}

void Node::unschedule(std::string_view key) {
    Scheduler::get().unschedule(this, key);
}

void Node::unscheduleAll() {
    if (std::exchange(usedTimers_, false)) Scheduler::get().unscheduleAll(this);
}

// ---- Input and events

void Node::setTouchListener(TouchListener listener) {
    touchListener_ = std::make_shared<TouchListener>(std::move(listener));
}

TouchClaim Node::claimTouch(const Touch& touch) {
    const auto listener = touchListener_;  // it may replace itself
    // A listener without `began` claims nothing here, so its other handlers do not make the node a
    // follower.
    return listener && listener->began ? listener->began(touch) : TouchClaim::Ignore;
}

void Node::followTouch(TouchPhase phase, const Touch& touch) {
    if (const auto listener = touchListener_) listener->follow(phase, touch);
}

void Node::listen(const std::string& event, std::function<void(const std::any&)> listener) {
    // Leaves one listener per event name. The callback may hold a plain `this` because its
    // subscription is a member of the node.
    stopListening(event);
    listenings_.push_back({event, events::listen(event, [this, listener](const std::any& data) {
                               if (running_) listener(data);
                           })});
}

void Node::stopListening(const std::string& event) {
    std::erase_if(listenings_, [&](const Listening& listening) { return listening.event == event; });
}

// ---- Drawing

void Node::visit(Renderer& renderer, const DrawState& parentState) {
    if (!visible_) return;
    // Multiplying first keeps this in floating point: 0.5 * 51 / 255 is 0.1, whereas 51 / 255
    // alone would be the integer 0.
    drawTree(renderer, {parentState.toWorld * toParent(), parentState.opacity * opacity_ / kOpaque});
}

void Node::drawTree(Renderer& renderer, const DrawState& state) {
    // Without cascading, the children start again from 1, so they ignore the fading of this node
    // and of everything above it.
    const DrawState forChildren{state.toWorld, cascadesOpacity_ ? state.opacity : 1};
    // The part that holds the children fades only as they would.
    const auto visitPart = [&](Node* part) { part->visit(renderer, part == content_ ? forChildren : state); };

    auto part = parts_.begin();
    auto child = children_.begin();
    // Both lists are sorted by z, so each iterator stops at the first member of z 0 or above and
    // goes on from there after draw(). The lists must not change meanwhile.
    for (; part != parts_.end() && (*part)->z_ < 0; ++part) visitPart(*part);
    for (; child != children_.end() && (*child)->z_ < 0; ++child) (*child)->visit(renderer, forChildren);
    // Only the node's own drawing is skipped at opacity 0, since children that do not fade with it
    // still show.
    if (state.opacity > 0) draw(renderer, state);
    for (; part != parts_.end(); ++part) visitPart(*part);
    for (; child != children_.end(); ++child) (*child)->visit(renderer, forChildren);
}

}  // namespace platform
