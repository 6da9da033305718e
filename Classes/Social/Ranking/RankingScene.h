#pragma once

#include "Classes/Client/Records/RankData.h"
#include "Classes/Public/Screen/TabStrip.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Widgets/ListView.h"

struct localMessage;

// The five leader boards, one to a tab. Each is asked for once a visit.
class RankingScene : public platform::Layer {
public:
    static platform::Ref<platform::Scene> createScene();
    bool init() { return true; }

private:
    void onEnter() override;
    void onExit() override;
    void HandleMsg(const localMessage& message);

    void initTabs();
    void initOwnPanel();
    void initList();

    void chooseBoard(RankType type);
    void showBoard();
    void updateListview();
    void publicScrollView(platform::ScrollEvent event);
    void updateTime();
    void noRankTip(bool show);
    void addLoadingRound();
    void removeLoadingRound();

    RankData* board() const;  // of the current tab; null until it has arrived

    RankType type_ = RankType::TotalChips;
    TabStrip tabs_;
    // Null between visits.
    platform::Node* content_ = nullptr;
    platform::Node* ownPanel_ = nullptr;
    platform::ListView* list_ = nullptr;
};
