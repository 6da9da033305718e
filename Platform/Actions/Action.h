#pragma once

#include "Platform/Scene/Node.h"

namespace platform {

// A change of a node over time. An action runs on one node at a time; clone() it for another.
class Action : public Counted {
public:
    explicit Action(float duration = 0) : duration_(duration) {}

    float duration() const { return duration_; }
    Node* target() const { return target_; }

    virtual Ref<Action> clone() const = 0;

    // Overrides note their start values here, after calling this one.
    virtual void startWithTarget(Node* target);

    // `t` goes from 0 to exactly 1; an easing may overshoot on the way. Duration 0 gives one call, with 1.
    virtual void update(float t) = 0;

    // Lets time pass. True when the action has ended.
    virtual bool advance(float seconds);

protected:
    void setDuration(float seconds) { duration_ = seconds; }

    // True once stopAction() or a removal has ended the outermost action that this one is part of, so that a
    // sequence can drop its remaining steps.
    static bool wasStopped();

private:
    friend class ActionRunner;
    friend class Node;

    float duration_;
    float elapsed_ = 0;
    Node* target_ = nullptr;
    int tag_ = kNoTag;
    bool stopped_ = false;
};

using ActionRef = Ref<Action>;

}  // namespace platform
