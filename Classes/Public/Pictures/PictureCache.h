#pragma once

#include <functional>
#include <string>

#include "Platform/Net/Http.h"

// Pictures whose addresses come from the server, and their files under "IconCache/".
namespace picture_cache {

bool isWebAddress(const std::string& address);

// The file that an address stands for. For a web address that is its place in the cache: `name`, if that is
// usable as a file name, with a key of the whole address before its extension. Any other address must name a
// resource; else the result is empty.
std::string fileOf(const std::string& address, const std::string& name);

// Decodes the reply's body on the background thread and writes it to the file if it is a whole picture that
// may come from outside, where the file's first showing finds it decoded. `done` comes in a later frame with
// the body, or with nothing when the reply failed, was refused (which is logged once) or could not be
// written.
void store(const std::string& file, const platform::http::Response& response,
           std::function<void(std::string body)> done);

}  // namespace picture_cache
