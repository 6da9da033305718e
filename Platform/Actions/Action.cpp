/*
 * Advances the actions of the listed nodes by the time that has passed. A node joins through
 * ActionRunner::list() and is dropped at the end of a pass in which it has become idle or stopped
 * running. The action being advanced is noted as the outermost one, which lets the parts of a
 * composite ask whether the whole was stopped.
 */
#include "Platform/Actions/Action.h"

#include <utility>

#include "Platform/Actions/ActionRunner.h"
#include "Platform/Base/TimeTolerance.h"

namespace platform {
namespace {

const Action* outermostAction = nullptr;

std::vector<Ref<Node>>& busyNodes() {
    static auto& nodes = *new std::vector<Ref<Node>>;
    return nodes;
}

}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    elapsed_ = 0;
}

bool Action::advance(float seconds) {
    elapsed_ += seconds;
    // The tolerance saves an extra frame when the summed times fall just short. Duration 0 ends at
    // once and never reaches the division.
    const bool ended = elapsed_ + kTimeTolerance >= duration_;
    update(ended ? 1 : elapsed_ / duration_);
    return ended;
}

bool Action::wasStopped() {
    return outermostAction && outermostAction->stopped_;
}

void ActionRunner::list(Node& node) {
    // The flag keeps a node from being listed twice, which would advance its actions twice in a
    // frame.
    if (node.running_ && node.hasActions() && !std::exchange(node.listedForActions_, true)) {
        busyNodes().push_back(&node);
    }
}

void ActionRunner::update(float seconds) {
    static auto& due = *new std::vector<Ref<Action>>;  // kept, so that a frame allocates nothing
    // Works on a copy, because a callback may start or stop actions and so change the nodes' own
    // lists.
    for (Node* node : busyNodes()) due.insert(due.end(), node->actions_.begin(), node->actions_.end());

    for (Action* action : due) {
        // An earlier action of this pass may have stopped this one or taken its node off the
        // stage.
        if (action->stopped_ || !action->target_->running_) continue;
        outermostAction = action;
        if (action->advance(seconds)) action->target_->stopAction(action);
        outermostAction = nullptr;
    }
    due.clear();

    std::erase_if(busyNodes(), [](Node* node) {
        node->listedForActions_ = node->running_ && node->hasActions();
        return !node->listedForActions_;
    });
}

}  // namespace platform
