#pragma once

#include <deque>
#include <optional>
#include <set>
#include <utility>

#include "Classes/Engine/MsgSystem/LocalMsgType.h"
#include "Classes/Lobby/Rooms/LevelTabs.h"
#include "Classes/Lobby/Rooms/RoomFilterSheet.h"
#include "Classes/Public/Layers/StudioLayer.h"
#include "Platform/Widgets/ScrollView.h"

// What sets one game's room list apart, beside its panels.
struct RoomListVariant {
    const char* layoutFile;
    const char* filterLayoutFile;
    const char* templateName;
    LocalMsgType command;
    RoomListFunc func;
    int firstLevel;
    bool offersSeatCounts;  // or else every room has ten seats
    bool adoptsAnyLevel;    // that the server chooses, also one that has no tab
    const char* stakesKey;  // a format for the stake and a multiple of it
    int stakesFactor;       // that multiple
    float panelHeight;      // of every panel but the first
    float firstPanelHeight;
};

// The room list of either game: level tabs, the user's purse, the filter sheet, and a list that is fetched
// page by page and built a few panels a frame. All of it is made anew on every entry.
class RoomListLayer : public StudioLayer {
public:
    // The level of the next request; there is none outside a visit.
    short getmIndexLevel() const { return tabs_ ? tabs_->level() : LevelTabs::kNoLevel; }
    void setmIndexLevel(short level) {
        if (tabs_) tabs_->select(level);
    }
    short getmCntPag() const { return mCntPag; }
    void setmCntPag(short page) { mCntPag = page; }
    short getmCntPancel() const { return mCntPancel; }
    void setmCntPancel(short count) { mCntPancel = count; }
    bool getmCreateSwitch() const { return mCreateSwitch; }
    void setmCreateSwitch(bool builds) { mCreateSwitch = builds; }
    bool getmArrange() const { return mArrange; }
    void setmArrange(bool listed) { mArrange = listed; }

protected:
    static constexpr float kPanelGap = 7;
    static constexpr std::size_t kRoomsPerPage = 8;

    explicit RoomListLayer(const RoomListVariant& variant) : variant_(variant) {}

    void onEnter() override;
    void onExit() override;
    virtual void onListCleared() {}
    virtual void onGlideEnded() {}

    // Takes in a page. For each room that is new, `fillPanel(panel, room)` is called in a later frame, with
    // a panel that shows the room's id and stakes, and is tagged with its place in the list.
    template <class Room, class Filler>
    void updateList(const RoomListHead& head, std::int64_t stake, const std::vector<Room>& rooms,
                    Filler fillPanel) {
        // A second answer, to an earlier visit's request, would make the list skip a page.
        if (!std::exchange(awaitsPage_, false)) return;
        if (awaitsFirstPage()) startList(head, stake);
        // A page shows no more new rooms than were asked for; those that it lists beyond them are left out.
        std::size_t taken = 0;
        std::size_t queued = 0;
        for (; taken < rooms.size() && queued < kRoomsPerPage; ++taken) {
            const Room& room = rooms[taken];
            queued += queueRoom({room.roomID, std::bind(fillPanel, std::placeholders::_1, room)});
        }
        leaveOut(rooms.size() - taken);
        finishPage(head, !rooms.empty());
    }
    bool awaitsFirstPage() const { return mCntPag == kFirstPage; }

    // While a request waits, only the back button takes touches.
    void MaskNodes();
    void unMaskNodes();
    void unmaskAfter(float seconds);

    bool isBuilt() const { return list_ != nullptr; }
    platform::ScrollView& list() const { return *list_; }

private:
    static constexpr int kFirstPage = 1;

    struct QueuedRoom {
        int id;
        std::function<void(platform::Widget& panel)> fill;
    };

    void initUI();
    void onScroll(platform::ScrollEvent event);

    void SendMSG_GetLevelRoominfo();
    void SendMSG_AddRoomList();
    void clearList();

    void startList(const RoomListHead& head, std::int64_t stake);
    void revealHeader(const RoomListHead& head);
    bool queueRoom(QueuedRoom room);  // false for one that is shown or queued already
    static void leaveOut(std::size_t rooms);
    void finishPage(const RoomListHead& head, bool hadRooms);

    float depthOfPanel(int index) const;
    void growContent();
    void updadeCreatPancel();
    void creatPancel();

    const RoomListVariant& variant_;
    Node* layout_ = nullptr;
    platform::ScrollView* list_ = nullptr;
    platform::Ref<platform::Widget> mPanelTemplate;
    std::optional<LevelTabs> tabs_;
    std::optional<RoomFilterSheet> filter_;

    bool mArrange = false;       // a reply of this visit has listed rooms
    short mCntPancel = 0;        // panels built for this list
    short mCntPag = kFirstPage;  // of the next request
    bool mCreateSwitch = false;  // panels are being built
    bool awaitsPage_ = false;
    std::deque<QueuedRoom> mRoomQueue;
    std::set<int> mRoomIdList;  // of the rooms that are shown or queued
    std::string stakesText_;
};
