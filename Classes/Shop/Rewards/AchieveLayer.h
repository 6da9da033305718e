#pragma once

#include <vector>

#include "Classes/Client/Records/RewardRecords.h"
#include "Classes/Public/Screen/Lists.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/ScrollView.h"

struct localMessage;

// The lobby's achievements: a grid of two columns, in which a tap on a finished one claims its award. The
// grid is as long as the whole list, and its items are built as their rows come into view. It opens when it
// enters the screen and removes itself when it is closed.
class AchieveLayer : public platform::Layer {
public:
    static platform::Ref<AchieveLayer> create() { return platform::makeAndInit<AchieveLayer>(); }
    bool init();

    // The lobby passes on NET_SUC_ACHIEVE_LIST, NET_SUC_ACHIEVE_AWARD and NET_ERR_GAME.
    bool HandleMsg(const localMessage& message);

private:
    using Achievement = AchieveData::AchieveListItemData;

    void onEnter() override;
    void touchScreen();  // closes the pop-up
    void addLoadingRound();
    void removeLoadingRound();

    void isShowPageView(bool shown);
    void upDataAchievePageView(const AchieveData& list);
    void buildRow(int row);
    void upDataAchieveItem(platform::Button* item, const Achievement& achievement);
    void addSplitIcon(Node* item, const std::string& picture, float progress) const;
    void publicScrollView(platform::ScrollEvent event);
    void dealArrow();

    void claim(platform::Button* item);
    void onAward(const Achievement& reply);

    platform::Ref<Node> root_;
    Node* board_ = nullptr;
    platform::ScrollView* view_ = nullptr;
    platform::Ref<platform::Button> model_;
    platform::Ref<platform::Button>
        claimed_;  // awaits its award; each item holds its Achievement as user data
    platform::Vec2 iconPosition_;
    platform::Vec2 awardIconPosition_;
    platform::Vec2 step_;  // from one column, and one row, to the next
    // The list shown; its rows are built as they come into view, and each item keeps its own copy.
    std::vector<Achievement> achievements_;
    RowsInView rows_{[this](int row) { buildRow(row); }};
    float firstRowY_ = 0;
};
