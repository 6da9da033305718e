#pragma once

// The folders of the writable path that hold what can be fetched again. Any thread may call these.
namespace caches {

inline constexpr const char* kVoices = "SnsCache/";
inline constexpr const char* kPictures = "IconCache/";
inline constexpr const char* kSounds = "SoundCache/";

void createAll();

// Each leaves the folders in place, and gives false when something could not be removed.
bool clear(const char* folder);
bool clearAll();  // stops at the first folder that fails

}  // namespace caches
