#pragma once

#include "Classes/Engine/ExplorerSystem/Res_Table.h"
#include "Classes/Table/TableHost.h"

// The Texas Hold'em table. The screen lives as long as the process, and builds its table anew on every entry.
class GameScene : public platform::Layer, public TableHost {
public:
    static inline const _Loacl_Res_Table_ Loacl_Res_List;

    static platform::Ref<platform::Scene> createScene() { return makeScreen<GameScene>(); }

    GameScene();
    bool init();

private:
    void onEnter() override { enterTable(); }
    void onExit() override { releaseGame(); }
};
