#pragma once

#include <optional>
#include <string>
#include <string_view>

// The voice messages of the table, as files in "SnsCache/": the sender's id and the duration as two
// little-endian 32-bit numbers, then the encoded frames.

// The full path for a name that storeTableVoice() gave.
std::string tableVoicePath(const std::string& name);

// Writes a file under a name that is not yet in use and returns the name. None when the folder is missing or
// the file could not be written whole.
std::optional<std::string> storeTableVoice(int senderId, int milliseconds, std::string_view frames);
