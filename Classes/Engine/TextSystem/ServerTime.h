#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The time as the server words it for the shop and the leader boards: "20 Dec 2016 23:59:30 GMT".
struct ServerTime {
    std::string day;           // as written
    std::optional<int> month;  // 0 is January; none for a name that is no month's
    int year = 0;
    std::int64_t secondOfDay = 0;

    // None unless the text has five parts, of which the fourth is a clock time of three.
    static std::optional<ServerTime> parse(const std::string& text);

    // "23:59", so many seconds later. The hours run on past 24, since the date beside them stays.
    std::string clockText(std::int64_t secondsLater) const;
};

// A month as the server spells it ("Mar"); 0 is January.
std::string monthAbbreviation(int month);

// The text key of a month's short name; 0 is January.
const char* monthTextKey(int month);
