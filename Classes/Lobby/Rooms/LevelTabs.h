#pragma once

#include <functional>
#include <vector>

#include "Classes/Client/Records/RoomListRecords.h"
#include "Platform/Widgets/Widget.h"

// The five stake-level tabs of a room list.
class LevelTabs {
public:
    static constexpr int kNoLevel = -1;  // asks the server to choose

    struct Listener {
        std::function<bool()> mayChoose;
        std::function<void()> chosen;
    };

    // The bar must not outlive this object.
    LevelTabs(platform::Node& bar, int firstLevel, Listener listener);
    LevelTabs(const LevelTabs&) = delete;

    int level() const { return mIndexLevel; }
    bool has(int level) const { return level >= firstLevel_ && level < firstLevel_ + kCount; }
    // A level without a tab leaves them all unselected.
    void select(int level);
    void showBuyIns(const std::vector<RoomConfigRecInfo>& limits) const;

private:
    static constexpr int kCount = 5;

    std::string nameOf(int level) const;
    void setSelectedLook(int level, bool selected) const;
    void onTouch(int level, platform::TouchPhase phase);

    platform::Node& bar_;
    int firstLevel_;
    Listener listener_;
    int mIndexLevel = kNoLevel;
};
