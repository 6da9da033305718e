#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Classes/Client/Card_Data.h"

inline constexpr int kNoSeat = -1;
inline constexpr int kHoldemSeatCount = 9;
inline constexpr int kPokDengSeatCount = 10;

enum class RoomStateWord {
    None = 0,
    Dealing = 3,
    Betting = 4,
    PotsMoving = 5,
    PotsGathered = 6,  // set by the table screen, or by a join at that moment
    HandOver = 8,
    Preparing = 9,  // only after a join
    Waiting = 10,   // for the next hand
};

// The table that the user is at. Seats are the server's numbers.
struct Room_Info {
    static constexpr int kMaxPublicCards = 5;
    static constexpr int kMaxPots = 8;
    static constexpr std::int64_t kNoBuyInLimit = -1;

    int finishQry = 0;  // table tasks that are finished and not yet claimed
    int roomID = 0;     // -1 after the user's exit
    int roomLevel = 0;
    int maxPlayerNum = 0;
    std::int64_t maxCarryMoney = 0;  // the largest buy-in, or kNoBuyInLimit
    std::int64_t minCarryMoney = 0;
    std::int64_t minBetMoney = 0;  // the big blind
    int fastRoom = 0;
    std::array<Card_Data, kMaxPublicCards> publicCards;
    int publicCardCount = 0;
    std::array<std::int64_t, kMaxPots> chipPools{};
    int chipPoolCount = 0;
    RoomStateWord roomState = RoomStateWord::None;
    int lockerID = 0;
    // These four are as the server sent them: look them up with GetUserInfoBySeverID(), which checks.
    int curBankerSeat = 0;  // has the dealer button
    int smallBlindSeat = 0;
    int bigBlindSeat = 0;
    int curSeat = 0;              // to act; negative for nobody
    int waitingTime = 0;          // milliseconds for a turn
    std::int64_t maxBetChip = 0;  // the highest bet of this street
    std::array<Card_Data, 2> ownCards;
    int ownSeat = 0;              // kNoSeat while the user stands
    std::vector<int> betButtons;  // the chip values of the pok deng table
};
