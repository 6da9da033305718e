#pragma once

#include "Platform/Actions/Action.h"

// Changes a node's size over time and lays its children out again at every step. What else resizes the node
// meanwhile adds up.
class ChangeToSize : public platform::Action {
public:
    static platform::Ref<ChangeToSize> create(float duration, platform::Size size);
    void initWithDuration(float duration, platform::Size size);

    platform::ActionRef clone() const override { return create(duration(), targetSize_); }
    void startWithTarget(platform::Node* target) override;
    void update(float t) override;

private:
    platform::Size targetSize_;
    platform::Size previousSize_;
    platform::Size startSize_;
    platform::Size delta_;
};
