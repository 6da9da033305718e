#pragma once

#include <memory>

#include "Classes/Client/Records/Room_Info.h"
#include "Classes/Client/TableScreen.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"

struct localMessage;
struct TableShop;
struct TableVariant;
struct TableVisit;
struct UserTable;

// What the main layers of both table screens have in common: a table from entering to leaving, and the
// routing of messages and outside calls to its parts. The server runs every hand; the table mirrors the
// protocol's records.
class TableHost : public TableScreen, public SeatTaker {
public:
    using UserTable = ::UserTable;

    ~TableHost() override;

    // False for a message that is not the table's, and for any while the table does not run.
    bool HandleMsg(const localMessage& message);

    // The seat that the user chose before joining, or kNoSeat. It holds for one visit.
    short getmjoinTable_SitSeat() const { return mjoinTable_SitSeat; }
    void setmjoinTable_SitSeat(short seat) override { mjoinTable_SitSeat = seat; }

    // Whether the action bar is shown, and whether it is active.
    bool getmloaclbuttonShow() const;
    void setmloaclbuttonShow(bool shown);
    bool getmloaclbuttonEvent() const;
    void setmloaclbuttonEvent(bool active);

    void updateTaskInfo() override;
    void calllvupLayer(std::int64_t reward) override;
    void UserTableMsgSpeechBySeverId(int seat, int milliseconds) override;

protected:
    TableHost(platform::Node& screen, const TableVariant& variant, const TableShop& shop);

    void registerWithBus();
    void enterTable();
    void releaseGame();
    TableVisit* currentVisit() const { return visit_.get(); }  // null outside a visit

private:
    platform::Node& screen_;
    const TableVariant& variant_;
    const TableShop& shop_;
    std::unique_ptr<TableVisit> visit_;
    short mjoinTable_SitSeat = kNoSeat;
};
