/*
 * Reads the system's clock until set() is called; from then on time is a shared count of
 * microseconds that only set() and advance() move.
 */
#include "Platform/Base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace platform::clock {
namespace {

std::atomic<bool> isSet = false;
std::atomic<std::int64_t> setMicroseconds = 0;

}  // namespace

std::int64_t milliseconds() {
    if (isSet) return setMicroseconds / 1000;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

std::int64_t seconds() {
    return milliseconds() / 1000;
}

std::tm localTime(std::int64_t secondsSince1970) {
    const std::time_t time = secondsSince1970;
    std::tm fields{};
    localtime_r(&time, &fields);
    return fields;
}

void set(std::int64_t millisecondsSince1970) {
    // Stored before the flag, so that a thread that sees the flag finds the new time.
    setMicroseconds = millisecondsSince1970 * 1000;
    isSet = true;
}

void advance(double seconds) {
    // Microseconds keep short frames exact enough: 1/60 s adds 16667, not 16 ms.
    setMicroseconds += std::llround(seconds * 1e6);
}

}  // namespace platform::clock
