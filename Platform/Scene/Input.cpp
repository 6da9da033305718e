/*
 * Routes touches, wheel steps, keys and typed text to nodes, key listeners and the text target. A
 * touch that begins is offered to the nodes under it from the topmost down, and those that claim
 * it become the followers that later phases go to, until it ends or is cancelled. Handlers may
 * change the tree, the touch or the listeners while they are called, so the loops go over copies.
 * An open keyboard keeps keys from the key listeners.
 */
#include "Platform/Scene/Input.h"

#include <utility>

#include "Platform/Scene/Stage.h"

namespace platform {

void TouchListener::follow(TouchPhase phase, const Touch& touch) const {
    const auto& handler = phase == TouchPhase::Moved ? moved : phase == TouchPhase::Ended ? ended : cancelled;
    if (handler) handler(touch);
}

Input& Input::get() {
    static auto& instance = *new Input;
    return instance;
}

// The reverse of the order of drawing.
void Input::collectTopmostFirst(Node& node, Vec2 location, std::vector<Ref<Node>>& nodes) {
    if (!node.isVisible()) return;
    // Outside its rectangle a clipping node is still collected itself; only what it holds is left
    // out.
    const bool reachesInside = !node.clipsChildren() || node.containsWorldPoint(location);
    const auto collect = [&](const std::vector<Ref<Node>>& group, bool inFront) {
        if (!reachesInside) return;
        for (auto member = group.rbegin(); member != group.rend(); ++member) {
            if (((*member)->z() >= 0) == inFront) collectTopmostFirst(**member, location, nodes);
        }
    };
    collect(node.children_, true);
    collect(node.parts_, true);
    nodes.push_back(&node);
    collect(node.children_, false);
    collect(node.parts_, false);
}

std::vector<Ref<Node>> Input::nodesTopmostFirst(Vec2 location) {
    std::vector<Ref<Node>> nodes;
    if (Scene* scene = Stage::get().runningScene()) collectTopmostFirst(*scene, location, nodes);
    return nodes;
}

void Input::touch(TouchPhase phase, Vec2 location) {
    if (phase == TouchPhase::Began) return beginTouch(location);
    // A move or an end that arrives after a cancel has no touch to belong to and is dropped.
    if (!touching_) return;
    touch_.previous = std::exchange(touch_.location, location);
    tellFollowers(phase);
}

void Input::beginTouch(Vec2 location) {
    cancelTouch();
    if (textTarget_ && !textTarget_->coversPoint(location)) closeKeyboard();
    touch_ = {location, location, location};
    touching_ = true;

    for (Node* node : nodesTopmostFirst(location)) {
        const TouchClaim claim = node->isRunning() ? node->claimTouch(touch_) : TouchClaim::Ignore;
        // Must come before the check below: a handler that called cancelTouch() emptied the list
        // before this node was in it, and the node would not hear of the cancel.
        if (claim != TouchClaim::Ignore) followers_.push_back(node);
        if (!touching_) return tellFollowers(TouchPhase::Cancelled);  // the handler cancelled the touch
        if (claim == TouchClaim::Swallow) return;
    }
}

void Input::tellFollowers(TouchPhase phase) {
    const std::vector<Ref<Node>> followers = followers_;
    // An ending touch is cleared before anyone is told, so a handler that calls cancelTouch()
    // finds no touch and nobody is told twice.
    if (phase != TouchPhase::Moved) {
        followers_.clear();
        touching_ = false;
    }
    for (Node* node : followers) {
        if (phase == TouchPhase::Moved && !touching_) return;
        if (node->isRunning()) node->followTouch(phase, touch_);
    }
}

void Input::cancelTouch() {
    if (touching_) tellFollowers(TouchPhase::Cancelled);
}

// It goes no further than a touch would, so a box or a mask keeps it from what lies beneath. Beneath the
// first node that swallows, a touch still reaches the scroll views that hold that node, since they hear of
// it before what they hold; the innermost of them is asked first.
void Input::wheel(Vec2 location, Vec2 steps) {
    const Node* swallower = nullptr;
    for (Node* node : nodesTopmostFirst(location)) {
        if (!node->isRunning() || (swallower && !swallower->isWithin(*node))) continue;
        if (node->onWheel(location, steps)) return;
        if (!swallower && node->swallowsTouchAt(location)) swallower = node;
    }
}

void Input::pressKey(Key key) {
    // If Enter closes the keyboard, this flag holds back its release too, which key listeners
    // would otherwise get without the press.
    keyClosedKeyboard_ = textTarget_ && key != Key::Backspace;
    if (keyClosedKeyboard_) {
        closeKeyboard();
    } else if (textTarget_) {
        textTarget_->deleteBackward();
    } else {
        tellKeyListeners(&KeyListener::pressed, key);
    }
}

void Input::releaseKey(Key key) {
    // The exchange stands first, so the flag is reset even while a text target is open.
    if (!std::exchange(keyClosedKeyboard_, false) && !textTarget_)
        tellKeyListeners(&KeyListener::released, key);
}

void Input::tellKeyListeners(std::function<void(Key)> KeyListener::*handler, Key key) {
    std::erase_if(keyListeners_, [](const auto& listener) { return listener.expired(); });
    for (const auto& entry : std::vector(keyListeners_)) {
        const auto listener = entry.lock();
        if (listener && (*listener).*handler) ((*listener).*handler)(key);
    }
}

void Input::typeText(std::string_view text) {
    if (textTarget_) textTarget_->insertText(text);
}

Subscription Input::listenToKeys(KeyListener listener) {
    auto shared = std::make_shared<KeyListener>(std::move(listener));
    keyListeners_.push_back(shared);
    return shared;
}

void Input::openKeyboard(TextTarget& target) {
    if (textTarget_ == &target) return;
    closeKeyboard();
    textTarget_ = &target;
}

void Input::closeKeyboard() {
    if (TextTarget* target = std::exchange(textTarget_, nullptr)) target->onKeyboardClosed();
}

// Only a plain pointer to the target is kept, so a target must call this before it is destroyed.
// The keyboard of another target stays open.
void Input::forgetTextTarget(const TextTarget& target) {
    if (textTarget_ == &target) textTarget_ = nullptr;
}

}  // namespace platform
