#pragma once

#include "Classes/Engine/ExplorerSystem/Res_Table.h"
#include "Classes/Public/Layers/StudioLayer.h"
#include "Classes/Table/TableHost.h"

// The table of the pok deng banking game: nine players and a banker. It plays a hold'em hand; the banker's
// seat, the decisions and the action bar stay hidden, as the server has no commands for them. No screen leads
// here.
class PokerGameScene : public StudioLayer, public TableHost {
public:
    static inline const _Loacl_Res_Table_ Loacl_Res_List;

    static platform::Ref<platform::Scene> createScene() { return makeScreen<PokerGameScene>(); }

    PokerGameScene();
    bool init();

    // Also takes the chip-value buttons' handlers away.
    void ShowBetBtns(bool visible);
    static void ShowBetBtn(platform::Button* button, bool visible, bool enabled);

private:
    void onEnter() override;
    void onExit() override;

    void wireBankerControls();
    void ShowDecideBtns(bool visible, bool enabled);
    void InitBetBtnInfo();
    void SetDearShow(bool visible);
    void HideBefore();
    void OnBtnClick(platform::Widget* sender, platform::TouchPhase phase);

    Node& layoutPart(std::string_view name) const;
    platform::Button* chipButton(int number) const;  // from 1; null beyond the last
};
