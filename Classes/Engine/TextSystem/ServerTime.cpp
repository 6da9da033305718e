/*
 * Splits the server's time text into day, month, year and second of the day, and words such a time
 * as a clock text again. Months are indexes into kMonths from 0, which serves both the parsing and
 * the two lookups at the end.
 */
#include "Classes/Engine/TextSystem/ServerTime.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "Classes/Engine/Tools/localTools.h"
#include "Platform/Base/Log.h"

namespace {

struct Month {
    std::string_view name;
    const char* textKey;
};
constexpr std::array<Month, 12> kMonths{{
    {"Jan", "STR_MES_MONTH_JAN"},
    {"Feb", "STR_MES_MONTH_FEB"},
    {"Mar", "STR_MES_MONTH_MAR"},
    {"Apr", "STR_MES_MONTH_APR"},
    {"May", "STR_MES_MONTH_MAY"},
    {"Jun", "STR_MES_MONTH_JUN"},
    {"Jul", "STR_MES_MONTH_JUL"},
    {"Aug", "STR_MES_MONTH_AUG"},
    {"Sep", "STR_MES_MONTH_SEP"},
    {"Oct", "STR_MES_MONTH_OCT"},
    {"Nov", "STR_MES_MONTH_NOV"},
    {"Dec", "STR_MES_MONTH_DEC"},
}};

enum Part { kDay, kMonth, kYear, kClock, kZone, kPartCount };
constexpr std::size_t kClockFields = 3;
constexpr int kSixty = 60;

// Gives 0 where no digits lead: "30x" is 30, "x30" is 0.
int leadingNumber(std::string_view text) {
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

std::optional<ServerTime> ServerTime::parse(const std::string& text) {
    const auto parts = localTools::split(text, " ");
    if (parts.size() != kPartCount) return {};
    const auto clock = localTools::split(parts[kClock], ":");
    if (clock.size() != kClockFields) return {};

    ServerTime time;
    time.day = parts[kDay];
    time.year = leadingNumber(parts[kYear]);
    const auto month = std::ranges::find(kMonths, parts[kMonth], &Month::name);
    // An unknown name leaves month empty, yet the parse still succeeds.
    if (month != kMonths.end()) time.month = static_cast<int>(month - kMonths.begin());
    // Hours, minutes and seconds fold in order: 23:59:30 goes 23, 1439, 86370.
    for (const std::string_view field : clock)
        time.secondOfDay = time.secondOfDay * kSixty + leadingNumber(field);
    return time;
}

// From 86370, 60 seconds later is 86430, or 1440 whole minutes, shown as "24:00"; leftover seconds
// are cut off.
std::string ServerTime::clockText(std::int64_t secondsLater) const {
    const long long minutes = (secondOfDay + secondsLater) / kSixty;
    return platform::format("%02lld:%02lld", minutes / kSixty, minutes % kSixty);
}

std::string monthAbbreviation(int month) {
    // at() throws std::out_of_range for a month outside 0 to 11.
    return std::string(kMonths.at(month).name);
}

const char* monthTextKey(int month) {
    return kMonths.at(month).textKey;
}
