#pragma once

#include <optional>
#include <string>
#include <string_view>

// File contents are byte strings. Nothing here throws, and all but the setter may be called on any thread.
namespace platform::files {

// The folder for everything that the client stores; absolute, ending in "/".
const std::string& writablePath();

// Creates the folder if need be and makes it the writable path and the working directory.
bool setWritablePath(const std::string& folder);

// The full path of a resource such as "Sound/x.ogg". An absolute path is returned as it is.
std::string resourcePath(const std::string& name);

// These take absolute paths, or paths relative to the working directory.
bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
bool createFolder(const std::string& path);  // with its parents; true when it exists afterwards
bool removeFile(const std::string& path);
bool removeFolder(const std::string& path);  // with all that it holds; true when it is gone afterwards
std::optional<std::string> read(const std::string& path);

// Replaces the file in one step: after a failure or a kill it holds the old bytes or the new ones.
bool write(const std::string& path, std::string_view bytes);

// Reads a resource, and reports it as missing when it is not there.
std::optional<std::string> readResource(const std::string& name);

}  // namespace platform::files
