#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "Classes/Client/Records/TablePalyerInfo.h"
#include "Classes/Engine/MsgSystem/LocalMsgType.h"
#include "Classes/TableComponents/SitDownTipLayer.h"

// All that one game's table does differently from the other's.
struct TableVariant {
    struct SeatMessages {
        LocalMsgType sitDown;
        LocalMsgType standUp;
        LocalMsgType exit;
    };

    const char* layoutFile;
    const char* captionKey;  // a format that takes the room number and the two stakes
    std::pair<std::int64_t, std::int64_t> (*stakes)();

    int fewestSeats;
    int mostSeats;
    int fewestSeatsOfFullLayout;  // a table with fewer uses the five-seat places

    // The banker has the last seat, which stays put when the others rotate; there is no dealer button then.
    bool hasBanker;
    bool hasQuickRaise;
    PlayerState stateWithTurnRing;
    bool warnsOfEveryTurn;    // or else only of the user's
    bool animatesEveryThrow;  // in flight; or else only the item that spins

    SeatMessages commands;
    SeatMessages results;
    SitDownTipLayer::Table buyInDialog;

    // The seat that the automatic sit-down asks for, given the one the user wants; none to go on watching.
    std::optional<int> (*seatToAskFor)(int wantedSeat);
    void (*showRoomList)();
};
