#pragma once

#include <optional>

#include "Platform/Render/RadialProgress.h"

// The ring that runs down one turn round a seat's head, centred on its origin. It removes itself when it
// ends.
class ReckonTimerSet : public platform::Node {
public:
    // Hidden until started. The own seat's ring is larger, and vibrates at half time. The time
    // given here is not used: a start takes the room's.
    static platform::Ref<ReckonTimerSet> create(bool ownSeat, float /*turnTime*/,
                                                std::function<void()> onTimeOver) {
        return platform::makeAndInit<ReckonTimerSet>(ownSeat, std::move(onTimeOver));
    }
    bool init(bool ownSeat, std::function<void()> onTimeOver);

    // Counts down the room's turn time; with `warnings` it sounds from half time on. Ignored while it counts.
    void stratTimer(bool warnings);
    // Ends it early. Ignored unless it counts.
    void closeTimer(bool runTimeOver);
    void SetTimerOverCallFun(std::function<void()> onTimeOver);  // an empty one is ignored

private:
    void onEnter() override;
    void onExit() override;
    void placeSpark();
    void warnOfHalfTime();
    void CBTimerOver();

    bool ownSeat_ = false;
    bool warnings_ = false;
    bool counting_ = false;
    std::function<void()> onTimeOver_;
    std::optional<int> tickSound_;
    platform::Ref<platform::RadialProgress> ring_;
    platform::Ref<Node> spark_;
};
