#pragma once

#include <algorithm>
#include <cstdint>

// The one of the seats whose bet stands higher than every other's and than `others`, the most of bets that
// lie elsewhere; null when two stand as high, since then each was matched, or when none is above `others`.
template <class Seats, class BetOf>
auto soleHighestBettor(Seats&& seats, BetOf betOf, std::int64_t others = 0) -> decltype(&*seats.begin()) {
    decltype(&*seats.begin()) highest = nullptr;
    std::int64_t next = others;
    for (auto& seat : seats) {
        const std::int64_t bet = betOf(seat);
        if (!highest || bet > betOf(*highest)) {
            if (highest) next = std::max(next, betOf(*highest));
            highest = &seat;
        } else {
            next = std::max(next, bet);
        }
    }
    return highest && betOf(*highest) > next ? highest : nullptr;
}
