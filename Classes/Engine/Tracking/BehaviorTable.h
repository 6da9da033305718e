#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Engine/Tracking/Behavior.h"

// The tracking service's words. Their spelling is the service's, misspellings included.

inline constexpr char kBehaviorKey[] = "keyBechaviorType";
inline constexpr char kUnknownWord[] = "unknown";

std::string BehaviorNameTable(Behavior behavior);

// The parameters that fill the members "p1", "p2" and so on.
std::vector<BehaviorParam> BehaviorParamTable(Behavior behavior);

// The word that stands for a value, kUnknownWord for a value that has none, or nothing for a parameter whose
// values are sent as they are.
std::optional<std::string> wordFor(BehaviorParam param, std::int64_t value);

// The key of a caller's value in a TrackMap: "13", or "23Ex" for a second value.
std::string mapKeyOf(BehaviorParam param);
