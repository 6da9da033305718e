/*
 * Combines actions into one that the runner advances as a whole. Each composite starts its parts
 * with its own target and converts its progress into theirs. A part may run a callback that stops
 * the whole, so the classes that go on to further steps ask wasStopped() first. Cloning copies the
 * parts as well, because they hold the state of a run.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Actions/Actions.h"

// The actions that are made of other actions.
namespace platform::act {
namespace {

std::vector<ActionRef> cloneAll(const std::vector<ActionRef>& actions) {
    std::vector<ActionRef> clones;
    for (const Action* action : actions) clones.push_back(action->clone());
    return clones;
}

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<ActionRef> steps) : steps_(std::move(steps)) {
        // Null entries must go before the durations are summed.
        std::erase(steps_, nullptr);
        for (const Action* step : steps_) setDuration(duration() + step->duration());
    }

    ActionRef clone() const override { return make<Sequence>(cloneAll(steps_)); }

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        current_ = 0;
        currentStart_ = 0;
        currentHasStarted_ = false;
    }

    // One update may pass several steps. With steps of 0.2, 0 and 0.3 seconds, t = 0.5 means 0.25
    // seconds: the first step gets its 1, the second runs, and the third starts and gets 0.05 /
    // 0.3.
    void update(float t) override {
        const float now = t * duration();
        while (current_ < steps_.size() && !wasStopped()) {
            Action& step = *steps_[current_];
            // A step starts when its turn comes, so it sees the node as the earlier steps left it.
            if (!std::exchange(currentHasStarted_, true)) step.startWithTarget(target());
            // At t = 1 the remaining steps are finished whatever the times say, so rounding in the
            // sums cannot leave one out.
            if (t < 1 && step.duration() > 0 && now < currentStart_ + step.duration()) {
                // An easing can run backwards to before this step. The step is then held at 0, and
                // finished steps are not undone.
                return step.update(std::max(now - currentStart_, 0.0f) / step.duration());
            }
            // The place moves on before the step's last update. If a callback in that update
            // restarts the sequence, these lines would otherwise spoil the fresh start.
            ++current_;
            currentStart_ += step.duration();
            currentHasStarted_ = false;
            step.update(1);
        }
    }

private:
    std::vector<ActionRef> steps_;
    std::size_t current_ = 0;
    float currentStart_ = 0;
    bool currentHasStarted_ = false;
};

class Together final : public Action {
public:
    explicit Together(std::vector<ActionRef> actions) : actions_(std::move(actions)) {
        std::erase(actions_, nullptr);
        for (const Action* action : actions_) setDuration(std::max(duration(), action->duration()));
    }

    ActionRef clone() const override { return make<Together>(cloneAll(actions_)); }

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        ended_.assign(actions_.size(), false);
        for (Action* action : actions_) action->startWithTarget(target);
    }

    void update(float t) override {
        for (std::size_t i = 0; i < actions_.size() && !wasStopped(); ++i) {
            const float length = actions_[i]->duration();
            if (length > 0 && length == duration()) {
                actions_[i]->update(t);  // unclamped, so that an easing's overshoot shows
            } else if (!ended_[i]) {
                // Marked before the update, so that a shorter action gets its final 1 once and is
                // then left alone. With lengths 0.2 and 0.5, t = 0.3 gives the shorter one 0.15 /
                // 0.2 = 0.75, and t = 0.5 gives it 1.
                ended_[i] = t * duration() >= length;
                actions_[i]->update(ended_[i] ? 1 : t * duration() / length);
            }
        }
    }

private:
    std::vector<ActionRef> actions_;
    std::vector<bool> ended_;
};

class Forever final : public Action {
public:
    explicit Forever(ActionRef round)
        : Action(std::numeric_limits<float>::infinity()), round_(std::move(round)) {}

    ActionRef clone() const override { return make<Forever>(round_->clone()); }

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        time_ = 0;
        round_->startWithTarget(target);
    }

    void update(float t) override { round_->update(t); }

    // Replaces the usual advance, where dividing by an infinite duration would keep the progress
    // at 0. It returns false throughout, so the action ends only by being stopped.
    bool advance(float seconds) override {
        time_ += seconds;
        const float length = round_->duration();
        if (time_ >= length) {
            update(1);
            // A stopped action must not start another round on its node.
            if (wasStopped()) return false;
            round_->startWithTarget(target());
            // The time left over counts towards the next round: with a length of 0.5, reaching
            // 0.58 finishes one round and continues at about 0.08. A frame longer than several
            // rounds still finishes just one. A round of length 0 runs once per frame.
            time_ = length > 0 ? std::fmod(time_, length) : 0;
        }
        if (length > 0) update(time_ / length);
        return false;
    }

private:
    ActionRef round_;
    float time_ = 0;
};

class Eased final : public Action {
public:
    Eased(std::function<float(float)> curve, ActionRef inner)
        : Action(inner->duration()), curve_(std::move(curve)), inner_(std::move(inner)) {}

    ActionRef clone() const override { return make<Eased>(curve_, inner_->clone()); }

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        inner_->startWithTarget(target);
    }

    // The end bypasses the curve, so the inner action gets exactly 1 even if the curve is slightly
    // off there.
    void update(float t) override { inner_->update(t == 1 ? 1 : curve_(t)); }

private:
    std::function<float(float)> curve_;
    ActionRef inner_;
};

}  // namespace

ActionRef sequence(std::vector<ActionRef> steps) {
    return make<Sequence>(std::move(steps));
}

ActionRef together(std::vector<ActionRef> actions) {
    return make<Together>(std::move(actions));
}

ActionRef repeat(ActionRef action, int times) {
    // The steps are the same object, not clones. This works because a sequence runs one step at a
    // time and starts it anew each time. Zero or negative `times` gives an empty sequence.
    return sequence(std::vector(std::max(times, 0), action));
}

ActionRef forever(ActionRef action) {
    return make<Forever>(std::move(action));
}

ActionRef eased(std::function<float(float)> curve, ActionRef action) {
    return make<Eased>(std::move(curve), std::move(action));
}

}  // namespace platform::act
