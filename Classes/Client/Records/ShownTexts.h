#pragma once

#include <cstddef>

// The most characters that a text from outside keeps, by what it is. Anything longer keeps its start and "…",
// so that no text that a player or a server sets costs more than its place can show.
inline constexpr std::size_t kLongestName = 32;        // a player names himself with 16 bytes at most
inline constexpr std::size_t kLongestSignature = 120;  // as many as the profile lets a player write
inline constexpr std::size_t kLongestAddress = 64;     // a city with its region and country
inline constexpr std::size_t kLongestTitle = 64;       // of a mail, an announcement or an activity
inline constexpr std::size_t kLongestMessage = 1'000;  // a mail, a comment, a notice or a running message
inline constexpr std::size_t kLongestArticle = 4'000;  // an announcement or an activity, read by scrolling
