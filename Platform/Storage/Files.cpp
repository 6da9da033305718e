/*
 * Reads and replaces whole files through POSIX calls and handles folders through std::filesystem,
 * with error codes in place of exceptions. Two folders anchor the paths: the writable one, which
 * setWritablePath() also makes the working directory, and the resource folder near this library.
 */
#include "Platform/Storage/Files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "Platform/Base/Log.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

std::string& writableFolder() {
    static auto& folder = *new std::string([] {
        std::error_code ignored;
        // Joining an empty path adds the closing separator: "/data" becomes "/data/", so a file
        // name can be appended directly.
        return (fs::current_path(ignored) / "").string();
    }());
    return folder;
}

// <build>/resources/, found from the place of this library in <build>/lib/. It is worked out when the library
// is loaded, because that place may be given relative to the first working directory.
const std::string& kResourceFolder = *new std::string([] {
    Dl_info library{};
    dladdr(reinterpret_cast<void*>(&writableFolder), &library);
    std::error_code ignored;
    // From "/b/lib/x.so" the two parent steps lead to "/b", which gives "/b/resources/".
    return (fs::weakly_canonical(library.dli_fname, ignored).parent_path().parent_path() / "resources/")
        .string();
}());

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        // A call may take fewer bytes than it is offered; the next round sends the rest.
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

const std::string& writablePath() {
    return writableFolder();
}

bool setWritablePath(const std::string& folder) {
    // If one of these steps fails, the stored path and the working directory both stay as they
    // were.
    if (!createFolder(folder) || access(folder.c_str(), W_OK) != 0 || chdir(folder.c_str()) != 0)
        return false;
    std::error_code error;
    // Asking the system for the path makes a relative argument absolute.
    writableFolder() = (fs::current_path(error) / "").string();
    return !error;
}

std::string resourcePath(const std::string& name) {
    return name.starts_with('/') ? name : kResourceFolder + name;
}

bool fileExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool folderExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool createFolder(const std::string& path) {
    std::error_code ignored;
    fs::create_directories(path, ignored);
    return folderExists(path);
}

// False also when there was no such file, whereas removeFolder() counts an absent folder as
// success.
bool removeFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

bool removeFolder(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

std::optional<std::string> read(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    std::string bytes;
    std::array<char, 1 << 16> chunk;
    ssize_t count;
    // Ends at a count of 0, the end of the file, or at a real error, after which the bytes read so
    // far are dropped.
    while ((count = ::read(file, chunk.data(), chunk.size())) > 0 || (count < 0 && errno == EINTR)) {
        if (count > 0) bytes.append(chunk.data(), count);
    }
    close(file);
    if (count < 0) return std::nullopt;
    return bytes;
}

bool write(const std::string& path, std::string_view bytes) {
    // The temporary file lies beside its target because rename() replaces in one step only within
    // one file system. The X's become a unique name, so two writers never share a file.
    std::string temporary = path + ".XXXXXX";
    const int file = mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0) return false;
    const bool written = writeAll(file, bytes);
    // Closing comes first in the condition so that it happens even after a failed write; an error
    // that shows up only on closing also keeps the old file in place.
    if (close(file) == 0 && written && rename(temporary.c_str(), path.c_str()) == 0) return true;
    removeFile(temporary);
    return false;
}

std::optional<std::string> readResource(const std::string& name) {
    auto bytes = read(resourcePath(name));
    if (!bytes) reportMissingResource(name);
    return bytes;
}

}  // namespace platform::files
