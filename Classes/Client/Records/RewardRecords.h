#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The calendar of daily login awards.
struct LoginAward {
    struct LoginAwardItem {
        std::int16_t logingday = 0;
        int itemId = 0;
        int awardItemImgId = 0;
    };

    int loginDay = 0;
    bool isCanRecive = false;  // today's award is still to be taken
    std::vector<LoginAwardItem> awardItems;
};

// What claiming the login award gave.
struct ClaimedLoginAward {
    int itemId = 0;
    int awardItemImgId = 0;
    int num = 0;
};

struct AchieveData {
    struct AchieveListItemData {
        int id = 0;
        std::string desc;
        std::int64_t currFinish = 0;  // progress so far
        std::int64_t condition = 0;   // the goal
        int awardType = 0;            // an item id
        int award = 0;
        std::string itemName;
        bool finish = false;  // the award has been claimed
    };

    std::vector<AchieveListItemData> items;
};
