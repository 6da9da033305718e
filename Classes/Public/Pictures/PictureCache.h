#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Net/Http.h"
#include "Platform/Render/Texture.h"

// Pictures whose addresses come from the server, and their files under "IconCache/".
namespace picture_cache {

bool isWebAddress(const std::string& address);

// The file that an address stands for. For a web address that is its place in the cache, under `name` if that
// is usable as a file name. Any other address must name a resource; else the result is empty.
std::string fileOf(const std::string& address, const std::string& name);

// A reply's body that proved to be a picture, and that picture as it is held.
struct Checked {
    std::string body;
    platform::textures::Decoded picture;
};

// Decodes the reply's body on the background thread. `done` comes in a later frame, with nothing when the
// reply failed or its body is no whole picture that may come from outside; such a picture is logged once.
void check(const platform::http::Response& response, std::function<void(std::optional<Checked>)> done);

// Writes a checked picture to its file, where the file's first showing finds it decoded. False when the file
// cannot be written.
bool store(const std::string& file, Checked checked);

}  // namespace picture_cache
