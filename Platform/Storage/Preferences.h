#pragma once

#include <string>

// The key/value store in the writable path. Every change is on disk when its call returns.
// A key that is absent, or whose value cannot be read as the wanted type, gives the fallback.
namespace platform::preferences {

int getInt(const std::string& key, int fallback = 0);
bool getBool(const std::string& key, bool fallback = false);
float getFloat(const std::string& key, float fallback = 0);
std::string getString(const std::string& key, const std::string& fallback = {});  // any bytes, zero included

void setInt(const std::string& key, int value);
void setBool(const std::string& key, bool value);
void setFloat(const std::string& key, float value);
void setString(const std::string& key, const std::string& value);

}  // namespace platform::preferences
