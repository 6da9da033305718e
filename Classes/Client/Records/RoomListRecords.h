#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class RoomListFunc { Rooms, Players, PokDengRooms };

// Asks for a page of rooms, or for the players of one room. A condition lets its kind of room into the list.
struct RoomListSendInfo {
    RoomListFunc func = RoomListFunc::Rooms;
    std::int8_t page = 0;
    std::int8_t rows = 0;
    std::int8_t level = 0;
    std::int8_t condition_5 = 0;   // five seats
    std::int8_t condition_9 = 0;   // nine seats
    std::int8_t condition_e = 0;   // empty
    std::int8_t condition_f = 0;   // full
    std::int8_t condition_10 = 0;  // ten seats; pok deng only
    int roomID = 0;                // Players only
};

// The buy-in limits of one level of rooms.
struct RoomConfigRecInfo {
    std::int8_t level = 0;
    std::int64_t minCarry = 0;
    std::int64_t maxCarry = 0;
};

struct RoomsRecInfo {
    std::int8_t peopleLimit = 0;
    std::int8_t playerNum = 0;
    int roomID = 0;
};

struct PokerRoomsRecInfo : RoomsRecInfo {
    int bankplayer = 0;
    int generalplayer = 0;
};

struct RoomPalyerRecInfo {
    int idBgt = 0;  // the player's id
    std::string headImg;
    int seat = 0;  // as the server sent it
};

// What the room lists of both games start with.
struct RoomListHead {
    RoomListFunc func = RoomListFunc::Rooms;
    std::int64_t chip = 0;  // the user's
    std::int8_t exp = 0;
    std::int8_t level = 0;
    std::vector<RoomConfigRecInfo> roomConfig;
};

// With the func Players, only `roomPlayer` is filled.
struct RoomListRecInfo : RoomListHead {
    std::vector<RoomsRecInfo> rooms;
    std::vector<RoomPalyerRecInfo> roomPlayer;
    std::int64_t smallBlind = 0;
};

struct PokerDRoomListRecInfo : RoomListHead {
    std::vector<PokerRoomsRecInfo> rooms;
    std::int64_t smallBet = 0;
};
