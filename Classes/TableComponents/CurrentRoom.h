#pragma once

#include "Classes/Client/ClientProtocol.h"

// Short names for the room that the user is in, for the tables and their components.
namespace table {

inline ClientProtocol& protocol() {
    return *ClientProtocol::getInstance();
}

inline Room_Info& room() {
    return *protocol().GetRoomInfo();
}

inline bool userIsSeated() {
    return room().ownSeat >= 0;
}

// Unlike userIsSeated(), false for a seat that the room does not have.
inline bool userSitsInRoom() {
    return userIsSeated() && room().ownSeat < room().maxPlayerNum;
}

inline bool roomHasMaximum() {
    return room().maxCarryMoney != Room_Info::kNoBuyInLimit;
}

}  // namespace table
