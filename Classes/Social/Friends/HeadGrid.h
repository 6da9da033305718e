#pragma once

#include "Classes/Client/Records/PlayerInfo.h"
#include "Platform/Widgets/PageView.h"

// Players' heads and names, twelve to a page, between two arrows. A long list is drawn two pages at a time.
class HeadGrid {
public:
    // The picture in the corner of a player's head; empty for none.
    using Mark = std::function<std::string(const PlayerInfo&)>;

    // Takes the cell and the spacing from the sample page of the head layout, which must outlive the grid.
    HeadGrid(platform::Node* layout, std::function<void(int index)> onHeadTapped,
             std::function<void(bool onwards)> onPageTurned);
    HeadGrid(const HeadGrid&) = delete;

    int drawnCount() const { return drawnCount_; }
    void clear();
    // Goes on where the last call stopped.
    void drawMore(const PlayerList& players, const Mark& mark = {});

    // Shows the arrows towards which there are pages.
    void dealArrow() const;
    void hideArrows() const;

private:
    void initPostionInfo();
    void drawOneHead(const PlayerInfo& player, const std::string& mark, int index);

    platform::PageView* pages_;
    platform::Node* leftArrow_;
    platform::Node* rightArrow_;
    std::function<void(int)> onHeadTapped_;
    platform::Ref<platform::Widget> cell_;
    platform::Vec2 step_;
    int drawnCount_ = 0;
    int restingPage_ = 0;
};
