#pragma once

#include <array>
#include <cstdint>

#include "PracticeServer/Account.h"

// Everything that the server sells, awards and counts. The client finds pictures and texts by these ids.
namespace practice::catalogue {

// Items. Pictures "ItemIcon/item_%d.png" and "ItemIcon/acAwardIcon_%d.png"; texts "STR_ITEM_NAME_%d",
// "STR_ITEM_DESC_%d" and, for those made of pieces, "STR_PERSONAL_ITEMEXCHANGE_%d".
inline constexpr int kChips = 301001;
inline constexpr int kDiamonds = 301002;
inline constexpr int kVoice = 302001;           // one voice message at a table
inline constexpr int kExpression = 302002;      // one thing thrown at another seat
inline constexpr int kExperienceCard = 303001;  // multiplies experience while it lasts
inline constexpr int kTrueEye = 304001;         // one look at another player's statistics
// These two only raise a limit. They are never shown, so they have no picture or text.
inline constexpr int kFriendPlaces = 305001;
inline constexpr int kPhotoPlaces = 306001;

inline constexpr std::array kBagItems{kVoice, kExpression, kExperienceCard, kTrueEye};
inline constexpr std::array kThrownThings{902001, 902002, 902003,
                                          902004};  // gift box, cheers, baseball, cards

inline constexpr int kExperienceCardEffect = 2;
inline constexpr int kExperienceCardMinutes = 3 * 24 * 60;
inline constexpr int kTrueEyeMinutes = 10;  // for so long the statistics stay open
inline constexpr int kFirstFriendLimit = 20;
inline constexpr int kHighestFriendLimit = 100;
inline constexpr int kFirstPhotoLimit = 6;
inline constexpr int kHighestPhotoLimit = 24;

// Five pieces, with ids in a row, make some of an item. Pieces drop after a hand; pictures as for items.
inline constexpr int kPiecesPerItem = 5;
struct Recipe {
    int item;
    int amount;
    int firstPiece;
};
inline constexpr std::array<Recipe, 3> kRecipes{{
    {kVoice, 10, 501001},
    {kExpression, 10, 502001},
    {kTrueEye, 3, 503001},
}};

// Goods. Picture "ItemIcon/shop_%d.png"; texts "STR_GOODS_NAME_%d" (a format of the quantity) and
// "STR_GOODS_DESC_%d" (a format of the quantity, or of what the row's comment names).
enum class Badge { None, New, Hot };
struct Goods {
    int id;
    int order;  // 100-199: the shop's first tab
    int item;
    int quantity;
    int currency;
    int price;
    Badge badge = Badge::None;
    std::array<int, 3> extras{};
};
inline constexpr std::array<Goods, 14> kGoods{{
    {401001, 101, kChips, 10'000, kDiamonds, 5},
    {401002, 102, kChips, 60'000, kDiamonds, 25, Badge::Hot},
    {401003, 103, kChips, 300'000, kDiamonds, 100},
    {401004, 104, kChips, 2'000'000, kDiamonds, 500},
    {402001, 105, kDiamonds, 10, kChips, 50'000},
    {402002, 106, kDiamonds, 100, kChips, 450'000, Badge::New},
    {403001, 201, kVoice, 10, kChips, 1'000, Badge::Hot},
    {403002, 202, kVoice, 100, kChips, 8'000},
    {404001, 203, kExpression, 10, kChips, 1'000},
    {404002, 204, kExpression, 100, kChips, 8'000},
    // The quantity, and the minutes that one look lasts.
    {405001, 205, kTrueEye, 5, kChips, 5'000, Badge::New, {kTrueEyeMinutes}},
    // The effect as a text ("200%"), and the days that it lasts.
    {406001,
     206,
     kExperienceCard,
     1,
     kDiamonds,
     10,
     Badge::None,
     {kExperienceCardEffect, kExperienceCardMinutes}},
    // The places added, the first limit and the highest. Each purchase adds the first price to the next.
    {407001, 207, kFriendPlaces, 10, kDiamonds, 5, Badge::None, {10, kFirstFriendLimit, kHighestFriendLimit}},
    {408001, 208, kPhotoPlaces, 6, kDiamonds, 5, Badge::None, {6, kFirstPhotoLimit, kHighestPhotoLimit}},
}};

// The week of login awards. Picture "Png/LoginAwardLayer/LgAwad_%d.png", named after the goods it resembles.
struct LoginAward {
    int item;
    int amount;
    int picture;
};
inline constexpr std::array<LoginAward, 7> kLoginAwards{{
    {kChips, 2'000, 401001},
    {kVoice, 10, 403001},
    {kChips, 5'000, 401002},
    {kExpression, 10, 404001},
    {kTrueEye, 3, 405001},
    {kChips, 20'000, 401003},
    {kDiamonds, 20, 402001},
}};

// Achievements. Picture "AchieveIcon/achi_%d.png".
struct Achievement {
    int id;
    const char* text;
    Tally tally;
    std::int64_t goal;
    int awardItem;
    int award;
};
inline constexpr std::array<Achievement, 16> kAchievements{{
    {1001, "Make a friend", Tally::Friends, 1, kChips, 1'000},
    {1002, "Play your first hand", Tally::HandsPlayed, 1, kChips, 500},
    {1003, "Play 100 hands", Tally::HandsPlayed, 100, kChips, 10'000},
    {1004, "Win a hand", Tally::HandsWon, 1, kChips, 1'000},
    {1005, "Win 50 hands", Tally::HandsWon, 50, kDiamonds, 10},
    {1006, "Reach 20 showdowns", Tally::Showdowns, 20, kTrueEye, 2},
    {1007, "Go all-in 5 times", Tally::AllIns, 5, kChips, 3'000},
    {1008, "Win 10,000 in one hand", Tally::BiggestWin, 10'000, kDiamonds, 5},
    {1009, "Own 1,000,000 chips", Tally::MostChips, 1'000'000, kDiamonds, 50},
    {1010, "Reach level 5", Tally::Level, 5, kChips, 5'000},
    {1011, "Have 10 friends", Tally::Friends, 10, kDiamonds, 5},
    {1012, "Upload a photo", Tally::Photos, 1, kChips, 2'000},
    {1013, "Send 10 chat messages", Tally::ChatMessages, 10, kVoice, 10},
    {1014, "Throw 10 expressions", Tally::Expressions, 10, kExpression, 10},
    {1015, "Give chips 5 times", Tally::ChipGifts, 5, kChips, 2'000},
    {1016, "Buy something in the shop", Tally::Purchases, 1, kChips, 1'000},
}};

// Table tasks; four run at a time and pay chips. The id's last digit picks the client's icon: 1 for
// playing, 2 for winning, 3 for time.
inline constexpr std::size_t kRunningTasks = 4;
struct Task {
    int id;
    const char* text;
    Tally tally;
    int goal;
    int chips;
};
inline constexpr std::array<Task, 9> kTasks{{
    {2011, "Play 3 hands", Tally::HandsPlayed, 3, 500},
    {2012, "Win a hand", Tally::HandsWon, 1, 800},
    {2013, "Play for 5 minutes", Tally::SecondsPlayed, 5 * 60, 1'000},
    {2021, "Reach 3 showdowns", Tally::Showdowns, 3, 1'000},
    {2022, "Win 5 hands", Tally::HandsWon, 5, 2'500},
    {2023, "Play for 15 minutes", Tally::SecondsPlayed, 15 * 60, 3'000},
    {2031, "Play 20 hands", Tally::HandsPlayed, 20, 3'000},
    {2032, "Win 10 hands", Tally::HandsWon, 10, 5'000},
    {2041, "Go all-in twice", Tally::AllIns, 2, 2'000},
}};

// Room levels 1-5. Pok deng rooms have the same stakes, as levels 6-10.
struct Stakes {
    std::int64_t bigBlind;
    std::int64_t leastBuyIn;
    std::int64_t mostBuyIn;
    int experienceFactor;
};
inline constexpr std::array<Stakes, 5> kStakes{{
    {100, 2'000, 20'000, 1},
    {500, 10'000, 100'000, 2},
    {2'000, 40'000, 400'000, 3},
    {10'000, 200'000, 2'000'000, 4},
    {100'000, 2'000'000, 20'000'000, 5},
}};

// What a new player starts with, and the gifts of the house.
inline constexpr std::int64_t kFirstChips = 50'000;
inline constexpr std::int64_t kFirstDiamonds = 30;
inline constexpr int kFirstVoices = 20;
inline constexpr int kFirstExpressions = 20;
inline constexpr int kFirstTrueEyes = 3;
inline constexpr int kAlmsChips = 4'000;
inline constexpr int kAlmsPerDay = 3;
inline constexpr int kFriendGiftChips = 1'000;
inline constexpr int kRatingChips = 5'000;
inline constexpr int kChipsPerNewLevel = 500;  // times the level reached

}  // namespace practice::catalogue
