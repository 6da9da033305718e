#pragma once

#include <cstdint>
#include <ctime>

// The one source of wall-clock time. It follows the system's clock until it is set.
namespace platform::clock {

std::int64_t milliseconds();  // since 1970
std::int64_t seconds();
std::tm localTime(std::int64_t secondsSince1970);

// From now on the clock stands still except for advance(), which the stage calls for every frame.
void set(std::int64_t millisecondsSince1970);

// Has no effect on a clock that was never set.
void advance(double seconds);

}  // namespace platform::clock
