#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SitDownSendInfo {
    static constexpr int kAnySeat = -1;

    int seat = kAnySeat;
    std::int64_t carryBet = 0;  // the buy-in
    bool autofill = false;      // buy in again when the stack is gone
};

// An automatic re-buy.
struct AutoSitDownAddChip {
    int seat = 0;
    int playerID = 0;
    std::int64_t chip = 0;  // the stack afterwards
};

// One pot of a settlement.
struct ChipPool_To_User {
    int poolIndex = 0;            // 0 is the main pot
    std::vector<int> playerSeat;  // the winners; never empty
    std::int64_t chip = 0;        // the share of each winner
    std::int64_t betChip = 0;
};

// What the last hand gave a player besides chips.
struct DropRecInfo {
    static constexpr int kNone = -1;

    int award = 0;  // chips of the latest level-up; outlasts hands without one
    int awardID = 0;
    int exp = 0;
    int item = 0;
    int needExp = 0;
    int uid = 0;
};

// One row of the table's tasks.
struct TaskTabelInfo {
    static constexpr int kRowCount = 4;
    enum class State { Counted = 0, Timed = 1, AwardRequested = 2 };  // the task pop-up sets the last

    int id = 0;
    std::string desc;
    std::string time;  // empty for a task without a timer
    int award = 0;
    int curr = 0;      // progress so far
    int schedule = 0;  // progress needed
    int img = 0;
    bool filled = false;  // holds a task whose award has not been claimed
    State timed = State::Counted;
};
