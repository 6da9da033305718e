#pragma once

#include "Classes/Engine/ExplorerSystem/Res_Table.h"
#include "Classes/Lobby/Rooms/RoomListLayer.h"

struct localMessage;

// The pok deng room list, whose rooms are entered as banker, player or visitor. The screen registry does not
// hold it: every visit makes a new one.
class PokerRoomScene : public RoomListLayer {
public:
    static inline const _Loacl_Res_Table_ Loacl_Res_List{kPublicSheetId};

    static platform::Ref<platform::Scene> createScene();
    static platform::Ref<PokerRoomScene> create() { return platform::makeAndInit<PokerRoomScene>(); }
    PokerRoomScene();

    bool HandleMsg(const localMessage& message);

private:
    void onEnter() override;
    void onExit() override;
};
