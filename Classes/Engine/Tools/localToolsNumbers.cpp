/*
 * Turns chip amounts and times into short texts. The amount functions, apart from itoStr(), choose
 * a row of kUnits through unitOf() and take divisor, letter and rounding step from it.
 */
#include <algorithm>
#include <cmath>

#include "Classes/Engine/Tools/localTools.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace localTools {
namespace {

struct Unit {
    std::int64_t from;
    std::int64_t divisor;
    const char* letter;
    std::int64_t buyInStep;
};

// Ordered from large to small, because unitOf() takes the first row that fits. The last row starts
// at 0 and negative amounts are raised to 0, so a row is always found. Thousands are shortened
// only from 10,000 on, so 9,999 stays as it is.
constexpr Unit kUnits[] = {
    {1'000'000'000, 1'000'000'000, "B", 100'000'000},
    {1'000'000, 1'000'000, "M", 100'000},
    {10'000, 1'000, "K", 1'000},
    {0, 1, "", 1},
};

const Unit& unitOf(std::int64_t amount) {
    return *std::ranges::find_if(
        kUnits, [&](const Unit& unit) { return std::max<std::int64_t>(amount, 0) >= unit.from; });
}

// Takes the amount in tenths of the unit: 123 with "K" gives "12.3K".
std::string withTenths(std::int64_t tenths, bool showsTenth, const Unit& unit) {
    return std::to_string(tenths / 10) + (showsTenth ? "." + std::to_string(tenths % 10) : "") + unit.letter;
}

}  // namespace

std::string ToChipString(std::int64_t amount, bool dollar) {
    if (amount < 1) return "0";
    const Unit& unit = unitOf(amount);
    // In double arithmetic a tenth of exactly 1 can fall just short: 10,100 reads "10K".
    const double units = static_cast<double>(amount) / unit.divisor;
    const bool showsTenth = units - std::trunc(units) >= 0.1;
    // The cast below cuts, so 12,345 becomes 123.45 tenths and reads "12.3K", and 999,999 reads
    // "999.9K" rather than "1M".
    const double tenths = showsTenth ? units * 10 : std::trunc(units) * 10;
    return (dollar ? "$" : "") + withTenths(static_cast<std::int64_t>(tenths), showsTenth, unit);
}

std::string ToChipSitString(std::int64_t amount, std::int64_t* rounded) {
    const Unit& unit = unitOf(amount);
    // Rounds down to the step: 12,345 becomes 12,000 and reads "12K"; 1,250,000 becomes 1,200,000
    // and reads "1.2M".
    const std::int64_t shown = std::max<std::int64_t>(amount, 0) / unit.buyInStep * unit.buyInStep;
    if (rounded) *rounded = shown;
    // Quotient and remainder are multiplied separately, as shown * 10 could overflow for very
    // large amounts.
    const std::int64_t tenths = shown / unit.divisor * 10 + shown % unit.divisor * 10 / unit.divisor;
    return withTenths(tenths, tenths % 10 != 0, unit);
}

std::string itoStr(std::int64_t amount) {
    std::string text = std::to_string(amount);
    // Works from the right, so that inserted commas do not shift the places still to come.
    // Negative amounts get no commas.
    for (int at = static_cast<int>(text.size()) - 3; amount > 0 && at > 0; at -= 3) text.insert(at, 1, ',');
    return text;
}

double RoomChioToDivision(std::int64_t amount) {
    return static_cast<double>(unitOf(amount).divisor);
}

float ChioToPercent(std::int64_t value, std::int64_t min, std::int64_t max) {
    if (value < min || max <= min) return 0;
    const double divisor = RoomChioToDivision(min);
    // The divisor cancels out. A value of 150 between 100 and 300 gives 150 / 200 = 0.75. The
    // subtraction is done in double, where it cannot overflow.
    return static_cast<float>((value / divisor) / ((static_cast<double>(max) - min) / divisor));
}

int getTimeMs() {
    return static_cast<int>(static_cast<std::uint32_t>(clock::milliseconds()));
}

std::uint32_t msSince(int timeMs) {
    // Unsigned subtraction stays right across the wrap: from -1 to 4 is 5 ms. It cannot tell spans
    // that are whole turns of 2^32 ms apart.
    return static_cast<std::uint32_t>(getTimeMs()) - static_cast<std::uint32_t>(timeMs);
}

std::string s_to_t(int seconds) {
    // 60 gives "1" and 61 gives "2".
    return std::to_string(seconds / 60 + (seconds % 60 > 0));
}

std::string s_to_t_s(int seconds) {
    // Minutes are not carried into hours: 3605 gives "60:05".
    return format("%02d:%02d", seconds / 60, seconds % 60);
}

std::string getCurrTime() {
    const long long now = clock::milliseconds();
    log("aaaaaa localTools::getCurrTime() nowTimeval.tv_sec = %ld,nowTimeval.tv_usec = %ld",
        static_cast<long>(now / 1000), static_cast<long>(now % 1000 * 1000));
    log("aaaaaa localTools::getCurrTime() localtime = %lld", now);
    const std::tm time = clock::localTime(now / 1000);
    // tm_year counts from 1900 and tm_mon from 0. The numbers are not padded with zeros.
    return format("%d:%d:%d->%d:%d:%d", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour,
                  time.tm_min, time.tm_sec);
}

}  // namespace localTools
