#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr int kMonthCount = 12;

// As the server's time texts spell them.
inline constexpr std::array<std::string_view, kMonthCount> kMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The localized name of month 1-12. Any other number counts as January.
std::string monthText(int month);
