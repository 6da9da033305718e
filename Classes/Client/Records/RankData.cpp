/*
 * Turns the server's time text into the clock and dates that a leader board shows. Each getter
 * parses `time` afresh, so a new text counts at once, and gives an empty string when parsing
 * fails. Only getTime() uses lastTime, so the dates stay those of the reply.
 */
#include "Classes/Client/Records/RankData.h"

#include <cstdlib>

#include "Classes/Engine/TextSystem/ServerTime.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Platform/Base/Log.h"

namespace {

// Months count from 0.
constexpr int kJanuary = 0;
constexpr int kFebruary = 1;
constexpr int kMonthCount = 12;
constexpr int kDaysOfMonth[kMonthCount] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int daysOf(int month, int year) {
    const bool isLeapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The bool adds 0 or 1: February has 29 days in 2016 but 28 in 2100.
    return kDaysOfMonth[month] + (month == kFebruary && isLeapYear);
}

std::string dateText(int month, const std::string& day) {
    return textOf(monthTextKey(month)) + day;
}

}  // namespace

std::string RankData::getTime() const {
    const auto now = ServerTime::parse(time);
    return now ? now->clockText(lastTime) : std::string();
}

std::string RankData::getDate() const {
    const auto now = ServerTime::parse(time);
    return now ? dateText(now->month.value_or(kJanuary), now->day) : std::string();
}

std::string RankData::getDateNumber() const {
    const auto now = ServerTime::parse(time);
    return now ? platform::format("%02d.%s", now->month.value_or(kMonthCount) + 1, now->day.c_str())
               : std::string();
}

std::string RankData::getYesterdayDate() const {
    const auto now = ServerTime::parse(time);
    if (!now) return {};
    const int month = now->month.value_or(kJanuary);
    const int day = std::atoi(now->day.substr(0, 2).c_str());
    if (day > 1) return dateText(month, std::to_string(day - 1));
    // Reached on the 1st: 1 March 2016 gives 29 February. From January, (0 + 11) % 12 = 11 is
    // December, whose length is the same in every year, so now->year serves there too.
    const int previous = (month + kMonthCount - 1) % kMonthCount;
    return dateText(previous, std::to_string(daysOf(previous, now->year)));
}
