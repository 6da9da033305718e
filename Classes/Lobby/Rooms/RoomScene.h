#pragma once

#include "Classes/Engine/ExplorerSystem/Res_Table.h"
#include "Classes/Lobby/Rooms/RoomListLayer.h"

class RoomRow;
struct localMessage;

// The hold'em room list. One of its panels is expanded and offers the seats of its room.
class RoomScene : public RoomListLayer {
public:
    static inline const _Loacl_Res_Table_ Loacl_Res_List{kPublicSheetId};

    static platform::Ref<platform::Scene> createScene();
    static platform::Ref<RoomScene> create() { return platform::makeAndInit<RoomScene>(); }
    RoomScene();
    bool init();

    bool HandleMsg(const localMessage& message);

private:
    static constexpr int kNoPanel = -1;

    void onListCleared() override;
    void onGlideEnded() override;

    void showPage(const RoomListRecInfo& reply);
    void fillPanel(platform::Widget& panel, const RoomsRecInfo& room);
    RoomRow row(int tag) const;

    void SelectPanel(int tag);
    void updatePanelPalyerIcon(const RoomListRecInfo& reply);
    void MovePanelShowInfo();
    void SitDownBySeat(int seat) const;

    std::vector<RoomPalyerRecInfo> mSeatInfo;  // of the first room, until its panel is built
    int MarkShowPancl = kNoPanel;              // the expanded panel
    int mTouchPancel = kNoPanel;               // the one whose seats have been asked for
};
