#pragma once

#include <cstdint>
#include <string>

// The record of gifts, throws, photo comments and friend actions. Each fills only the fields that it needs.
struct NetDataSet {
    int playerID = 0;  // the other player
    int pageType = 0;
    std::int64_t chip = 0;
    int faceID = 0;
    int imgID = 0;
    std::string context{};  // a comment

    // Two seated players who have become friends.
    int requestId = 0;
    int requestSeat = 0;
    int friendId = 0;
    int friendSeat = 0;
};
