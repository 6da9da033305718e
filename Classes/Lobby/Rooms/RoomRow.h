#pragma once

#include <functional>

#include "Classes/Client/Records/RoomListRecords.h"
#include "Platform/Widgets/Button.h"

// A view of one panel of the hold'em room list: a line about the room and, while the panel is expanded, the
// room's seats below it. The panel's widgets hold all the state.
class RoomRow {
public:
    static constexpr float kCollapsedHeight = 75;
    static constexpr float kExpandedHeight = 157;
    static constexpr float kUnfoldTime = 0.3f;

    explicit RoomRow(platform::Node& panel) : panel_(panel) {}

    void showRoom(const RoomsRecInfo& room) const;
    void onJoin(std::function<void()> handler) const;
    void onSeatChosen(std::function<void(int seat)> handler) const;
    int roomId() const { return joinButton().tag(); }

    // Puts heads in place of the buttons of taken seats.
    void creatPanelPalyerIcon(const std::vector<RoomPalyerRecInfo>& players) const;
    // The same, and brings the count and its bar up to date.
    void updatePlayers(const std::vector<RoomPalyerRecInfo>& players) const;

    void collapseAtOnce() const;
    void animateTo(bool expanded) const;
    void slideBy(float distance) const;

private:
    platform::Node& line() const { return *panel_.childByName("Panel_RoomInfo"); }
    platform::Node& seatArea() const { return *panel_.childByName("Panel_SeatInfo"); }
    platform::Button& joinButton() const { return *seatArea().childByName<platform::Button>("Join"); }
    platform::Node* seatPart(int tag) const;
    platform::Button& seatButton(int seat) const;
    int seatCount() const { return line().childByName("People")->tag(); }
    bool hasSeat(int seat) const;
    float showCount(int players) const;

    platform::Node& panel_;
};
