#include "Platform/Render/Picture.h"

#include <sstream>
#include <unordered_map>

#include "Platform/Storage/Files.h"

namespace platform {
namespace {

using Frames = std::unordered_map<std::string, Picture>;

auto& loadedSheets() {
    static auto& byFile = *new std::unordered_map<std::string, Frames>;
    return byFile;
}

const auto& sheetOfFrame() {
    static auto& index = *new std::unordered_map<std::string, std::string>([] {
        std::unordered_map<std::string, std::string> entries;
        std::istringstream lines(files::read(files::resourcePath("Image/frames.index")).value_or(""));
        for (std::string frame, sheet; lines >> frame >> sheet;) entries[frame] = sheet;
        return entries;
    }());
    return index;
}

Frames readSheet(const std::string& file, bool decodeAhead) {
    std::istringstream lines(files::readResource(file).value_or(""));
    std::string word, textureFile;
    Size whole;
    if (!(lines >> word >> textureFile >> whole.width >> whole.height)) return {};
    const Ref<Texture> texture = textures::load(textureFile);
    if (decodeAhead) textures::loadAsync(textureFile, [](Texture*) {});

    Frames frames;
    Rect pixels;
    Size size;
    Insets in;
    while (lines >> word >> pixels.origin.x >> pixels.origin.y >> pixels.size.width >> pixels.size.height >>
           size.width >> size.height >> in.left >> in.top >> in.right >> in.bottom) {
        frames[word] = {texture, Transform{1 / whole.width, 0, 0, 1 / whole.height}.apply(pixels), size, in};
    }
    return frames;
}

bool loadSheet(const std::string& file, bool decodeAhead) {
    if (loadedSheets().contains(file)) return true;
    Frames frames = readSheet(file, decodeAhead);
    return !frames.empty() && loadedSheets().emplace(file, std::move(frames)).second;
}

}  // namespace

Picture Picture::whole(Texture* texture) {
    return texture ? Picture{texture, {{0, 0}, {1, 1}}, texture->size()} : Picture{};
}

Picture Picture::named(const std::string& name) {
    const auto sheet = sheetOfFrame().find(name);
    if (sheet == sheetOfFrame().end()) return whole(textures::load(name));
    return loadSheet(sheet->second, false) ? loadedSheets()[sheet->second][name] : Picture{};
}

bool Picture::exists(const std::string& name) {
    return sheetOfFrame().contains(name) || files::fileExists(files::resourcePath(name));
}

bool sheets::load(const std::string& file) {
    return loadSheet(file, true);
}

void sheets::unload(const std::string& file) {
    loadedSheets().erase(file);
}

bool sheets::isLoaded(const std::string& file) {
    return loadedSheets().contains(file);
}

}  // namespace platform
