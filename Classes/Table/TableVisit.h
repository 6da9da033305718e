#pragma once

#include "Classes/Table/TableActionBar.h"
#include "Classes/Table/TableHand.h"
#include "Classes/Table/TableMenu.h"
#include "Classes/Table/TablePots.h"
#include "Classes/Table/TableSeats.h"
#include "Classes/Table/TableSettlement.h"
#include "Classes/Table/TableShop.h"
#include "Classes/Table/TableSocial.h"
#include "Classes/Table/TableTurn.h"
#include "Classes/Table/TableVariant.h"
#include "Classes/Table/TableView.h"
#include "Classes/Table/TurnPointer.h"

// One stay at a table: the parts that show it, which reach each other through this record. It is made on
// entering and destroyed after the screen's nodes, actions and timers, so their callbacks may point into it.
struct TableVisit {
    // Builds an empty table with its buttons wired.
    TableVisit(platform::Node& screen, platform::Node& layout, const TableVariant& variant,
               const TableShop& shop);
    TableVisit(const TableVisit&) = delete;

    // Takes all traces of the last hand off the felt and the seats.
    void clearHand();
    void leaveForRoomList() const;

    const TableVariant& variant;
    const TableShop& shop;
    TableView view;
    TableSeats seats{*this};
    TurnPointer pointer{view.layer(TableLayer::Pointer), seats};
    TableTurn turn{*this};
    TableHand hand{*this};
    TablePots pots{*this};
    TableSettlement settlement{*this};
    TableActionBar bar{*this};
    TableMenu menu{*this};
    TableSocial social{*this};
};
