#pragma once

#include "Platform/Scene/Scene.h"

class PlayerInfo;

// The lobby's player wall: heads in columns of four, from the top right corner leftwards. A tap reports a
// player; a horizontal drag slides the parent panel open or closed. Leaving the screen drops the cells.
class GridLayer : public platform::Layer {
public:
    static platform::Ref<GridLayer> create(platform::Size size);

    void SetGridSize(platform::Size cellSize);
    int cellsPerPage() const { return columns_ * rows_; }

    // Appends; the grid keeps its own copy of what it needs of each record.
    void addData(const PlayerInfo& record);
    void addData(const std::vector<PlayerInfo>& records);
    void removeData() { players_.clear(); }

    // Creates the cells that are missing.
    void updataPic();
    // Shows another picture in a cell.
    void update(int index, const std::string& spriteFrame);

    void setClickGridCallBack(std::function<void(int playerId)> callback) {
        clickCallback_ = std::move(callback);
    }
    void setEnable(bool enabled) { enabled_ = enabled; }

    // Slides the wall's panel and flips its child "MainScene_Arrow"; `atEnd` runs when the panel has arrived.
    static void slideWall(Node* panel, bool open, std::function<void()> atEnd = {});

private:
    struct Player {
        int id;
        std::string headName;
        std::string headUrl;
    };

    platform::Size cellStep() const;
    void onEnter() override { setEnable(true); }
    void onExit() override;
    platform::TouchClaim claimTouch(const platform::Touch& touch) override;
    bool swallowsTouchAt(platform::Vec2 worldPoint) const override;
    void followTouch(platform::TouchPhase phase, const platform::Touch& touch) override;
    void slideIfDragged(float distance);
    void reportTap(platform::Vec2 location);

    platform::Size cellSize_;
    int rows_ = 0;
    int columns_ = 0;
    bool moved_ = false;
    bool enabled_ = false;
    std::function<void(int)> clickCallback_;
    std::vector<Player> players_;
};
