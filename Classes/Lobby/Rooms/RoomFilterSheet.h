#pragma once

#include <array>
#include <functional>

#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Platform/Widgets/Widget.h"

// The sheet that slides over a room list to choose which kinds of rooms are listed. Closing it stores the
// choice in the settings, which both games share.
class RoomFilterSheet {
public:
    // The layout must not outlive this object. Filters that are not offered keep their stored values.
    RoomFilterSheet(platform::Node& layout, bool offersSeatCounts, std::function<void()> onChanged);
    RoomFilterSheet(const RoomFilterSheet&) = delete;

    void ShowScreening();
    void HideScreening();

private:
    enum class State { Closed, Sliding, Open };

    void initUIScreening();
    bool offers(int filter) const { return offersSeatCounts_ || filter >= kFullRooms; }
    bool isMarked(int filter) const { return marks_[filter]->isVisible(); }
    void showStoredChoice() const;
    bool choiceDiffers() const;
    void applyChoice() const;
    void slide(State goal);
    float sheetX(State state) const;

    platform::Node& layout_;
    platform::Widget& shade_;
    platform::Node& sheet_;
    std::array<platform::Node*, kRoomFilterCount> marks_{};
    bool offersSeatCounts_;
    std::function<void()> onChanged_;
    State state_ = State::Closed;
};
