#pragma once

#include <string>

#include "Platform/Net/Http.h"

// Pictures whose addresses come from the server, and their files under "IconCache/".
namespace picture_cache {

bool isWebAddress(const std::string& address);

// The file that an address stands for. For a web address that is its place in the cache: `name`, if that is
// usable as a file name, with a key of the whole address before its extension. Any other address must name a
// resource; else the result is empty.
std::string fileOf(const std::string& address, const std::string& name);

// Stores the reply's body if it is a whole picture.
bool store(const std::string& file, const platform::http::Response& response);

}  // namespace picture_cache
