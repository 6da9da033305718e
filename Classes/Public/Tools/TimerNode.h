#pragma once

#include <cstdint>

#include "Platform/Scene/Node.h"

// Counts while it is on screen; at its limit it runs its end action and removes itself.
// One that has left the screen never runs its end action.
class TimerNode : public platform::Node {
public:
    enum TimerNode_Type { kSecondsUp, kSecondsDown, kMillisecondsUp, kMillisecondsDown };

    static platform::Ref<TimerNode> createTimer(TimerNode_Type type, std::int64_t start,
                                                std::function<void()> endAction = {});
    TimerNode(TimerNode_Type type, std::int64_t start, std::function<void()> endAction);

    std::int64_t getTimer_s() const { return value_; }  // in the unit of the type
    void setTimer_s(std::int64_t value) { value_ = value; }
    bool getIsPause() const { return paused_; }
    void setIsPause(bool paused) { paused_ = paused; }

private:
    void onEnter() override;
    void onExit() override;
    bool isPastLimit() const;
    void updateTimer(float seconds);
    void TimerOver();

    TimerNode_Type type_;
    std::int64_t value_;
    std::function<void()> endAction_;
    float carryMs_ = 0;
    bool paused_ = false;
};
