/*
 * Advances a count from a per-frame callback that lives from onEnter to onExit. A frame checks the
 * pause, then the limit, then moves the count, so the end comes one unpaused frame after the limit
 * is reached. Millisecond types add the frame's length directly; second types gather it in
 * carryMs_.
 */
#include "Classes/Public/Tools/TimerNode.h"

#include <utility>

using namespace platform;

namespace {

constexpr const char* kTick = "tick";
constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kLimitSeconds = 10 * 60 * 60;

}  // namespace

Ref<TimerNode> TimerNode::createTimer(TimerNode_Type type, std::int64_t start,
                                      std::function<void()> endAction) {
    return make<TimerNode>(type, start, std::move(endAction));
}

TimerNode::TimerNode(TimerNode_Type type, std::int64_t start, std::function<void()> endAction)
    : type_(type), value_(start), endAction_(std::move(endAction)) {}

void TimerNode::onEnter() {
    scheduleEveryFrame(kTick, [this](float seconds) { updateTimer(seconds); });
}

void TimerNode::onExit() {
    endAction_ = nullptr;
    unschedule(kTick);
    removeAllChildren();
}

bool TimerNode::isPastLimit() const {
    if (type_ == kSecondsUp) return value_ >= kLimitSeconds;
    if (type_ == kMillisecondsUp) return value_ >= kLimitSeconds * kMsPerSecond;
    return value_ < 1;
}

void TimerNode::updateTimer(float seconds) {
    if (paused_) return;
    if (isPastLimit()) return TimerOver();

    const float ms = seconds * kMsPerSecond;
    const int direction = type_ == kSecondsUp || type_ == kMillisecondsUp ? 1 : -1;
    if (type_ == kMillisecondsUp || type_ == kMillisecondsDown) {
        // The fraction of a millisecond is dropped every frame. A count too large for a float stands still.
        constexpr std::int64_t kLargestCount = std::int64_t{1} << 62;
        if (value_ < kLargestCount)
            value_ = static_cast<std::int64_t>(static_cast<float>(value_) + direction * ms);
    } else if ((carryMs_ += ms) > kMsPerSecond) {
        // At most one step a frame: 990 ms carried plus 16 makes 1006, which moves the count and
        // leaves 6. The surplus of a long frame is worked off in later ones.
        value_ += direction;
        carryMs_ -= kMsPerSecond;
    }
}

void TimerNode::TimerOver() {
    // The action is taken out of the member before it runs, so it cannot run a second time.
    if (const auto action = std::exchange(endAction_, nullptr)) action();
    removeFromParent();
}
