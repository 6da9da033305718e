#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class RankType { TotalChips = 1, WinRate = 2, ChipsWon = 3, HandsWon = 4, Activity = 5 };
inline constexpr int kRankTypeCount = 5;

constexpr bool exists(RankType type) {
    return type >= RankType::TotalChips && type <= RankType::Activity;
}

// One leader board.
struct RankData {
    // Of the five values only the one with the number of the board's RankType is filled.
    struct rankPlayData {
        int rank = 0;
        int playerId = 0;
        std::string headImg;
        std::string name;
        std::int64_t rankingData1 = 0;
        float rankingData2 = 0;
        std::int64_t rankingData3 = 0;
        int rankingData4 = 0;
        float rankingData5 = 0;
        int upRanking = 0;  // places gained since the previous board
        bool online = false;
    };

    std::vector<rankPlayData> ranks;
    std::vector<rankPlayData> hRank;  // yesterday's leaders
    rankPlayData base;                // the user's own row
    std::string time;                 // the server's, such as "7 Mar 2015 23:59:50 GMT"
    int lastTime = 0;                 // seconds since the reply

    void setLastTime(int seconds) { lastTime += seconds; }  // adds

    // Each is empty when `time` lacks a part that it needs.
    std::string getTime() const;           // "23:59"; runs on past "24:00"
    std::string getDate() const;           // the month's text and the day
    std::string getDateNumber() const;     // "03.7"
    std::string getYesterdayDate() const;  // like getDate()
};
