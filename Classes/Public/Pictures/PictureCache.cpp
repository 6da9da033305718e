#include "Classes/Public/Pictures/PictureCache.h"

#include <algorithm>

#include "Classes/Engine/Tools/CacheFolders.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Render/Texture.h"
#include "Platform/Storage/Files.h"

using namespace platform;

namespace picture_cache {
namespace {

constexpr std::size_t kLongestName = 200;

bool hasControlBytes(const std::string& text) {
    return std::ranges::any_of(text, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
}

bool isUsableName(const std::string& name) {
    return !name.empty() && name.size() <= kLongestName && name.find_first_of("/\\") == name.npos &&
           !name.starts_with('.') && !hasControlBytes(name);
}

bool isResource(const std::string& path) {
    return !path.starts_with('/') && path.find("..") == path.npos && !hasControlBytes(path) &&
           files::fileExists(files::resourcePath(path));
}

}  // namespace

bool isWebAddress(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

std::string fileOf(const std::string& address, const std::string& name) {
    if (!isWebAddress(address)) return isResource(address) ? address : "";
    return files::writablePath() + caches::kPictures +
           (isUsableName(name) ? name : format("url_%zx.png", std::hash<std::string>()(address)));
}

void check(const http::Response& response, std::function<void(std::optional<Checked>)> done) {
    log("response code: %ld", static_cast<long>(response.status));
    if (!response.ok()) {
        log("error buffer: %s", response.error.c_str());
        return postToMainThread([done = std::move(done)] { done(std::nullopt); });
    }
    auto checked = std::make_shared<std::optional<Checked>>();
    runInBackground(
        [checked, body = response.body]() mutable {
            if (auto picture = textures::decodeFromOutside(body))
                checked->emplace(Checked{std::move(body), std::move(*picture)});
        },
        [checked, done = std::move(done), length = response.body.size()] {
            if (!*checked) log("refusing a picture of %zu bytes that is no PNG or JPEG we may show", length);
            done(std::move(*checked));
        });
}

bool store(const std::string& file, Checked checked) {
    if (!files::write(file, checked.body)) return false;
    textures::remove(file);
    textures::prepare(file, std::move(checked.picture));
    return true;
}

}  // namespace picture_cache
