/*
 * Moves a node's size by a fixed difference, scaled by the progress t.
 */
#include "Classes/Engine/Tools/ChangeToSize.h"

using namespace platform;

Ref<ChangeToSize> ChangeToSize::create(float duration, Size size) {
    const auto action = make<ChangeToSize>();
    action->initWithDuration(duration, size);
    return action;
}

void ChangeToSize::initWithDuration(float duration, Size size) {
    setDuration(duration);
    targetSize_ = size;
}

void ChangeToSize::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (!target) return;
    startSize_ = previousSize_ = target->size();
    delta_ = targetSize_ - startSize_;
}

void ChangeToSize::update(float t) {
    if (!target()) return;
    // Shifts the start by what others changed since the last step. From 100 towards 150, t = 0.5
    // gives 125; if the node is then set to 135, the start becomes 110 and the end 160.
    startSize_ = startSize_ + (target()->size() - previousSize_);
    previousSize_ = startSize_ + delta_ * t;
    target()->setSize(previousSize_);
    target()->layOutChildren();
}
