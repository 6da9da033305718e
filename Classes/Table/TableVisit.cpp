/*
 * Assembles the parts of one stay at a table and remembers the room in the settings until the user
 * leaves for the room list. The members are built in the order of their declaration, so the view
 * and its layers exist before the seats and the pointer that use them.
 */
#include "Classes/Table/TableVisit.h"

#include "Classes/Table/TableServices.h"
#include "Platform/Storage/Preferences.h"

using namespace platform;

namespace {

// The settings key of the room that the user is in.
constexpr const char* kRoomIdKey = "Game_RoomId";
constexpr int kNoRoom = -1;

}  // namespace

TableVisit::TableVisit(Node& screen, Node& layout, const TableVariant& tableVariant,
                       const TableShop& tableShop)
    : variant(tableVariant), shop(tableShop), view(screen, layout, tableVariant) {
    seats.initGameShow();
    menu.initButton();
    bar.initButton();
    social.initButton();
    // The buttons stay masked until showButtons() lifts this.
    view.MaskPanel();
    preferences::setInt(kRoomIdKey, table::room().roomID);
}

void TableVisit::clearHand() {
    seats.clearHand();
    view.clearFelt();
}

void TableVisit::leaveForRoomList() const {
    preferences::setInt(kRoomIdKey, kNoRoom);
    variant.showRoomList();
}
