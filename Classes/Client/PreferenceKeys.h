#pragma once

// The keys under which the user record's counters last from one run to the next.
inline constexpr char kGamesKey[] = "Games";
inline constexpr char kLoginsKey[] = "Logins";
inline constexpr char kRatingAwardKey[] = "GooglePlayCommentAward";
inline constexpr char kInstallTimeKey[] = "InstallTime";
