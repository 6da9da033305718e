/*
 * Finds pictures by name, either as frames of sprite sheets or as whole image files. An index read
 * once tells which sheet has a frame, and that sheet is loaded when first asked for and kept until
 * it is unloaded. Each frame holds a reference to its sheet's texture, and unloadUnused() tells
 * from the number of references whether anything else still uses it.
 */
#include "Platform/Render/Picture.h"

#include <sstream>
#include <unordered_map>

#include "Platform/Storage/Files.h"

namespace platform {
namespace {

using Frames = std::unordered_map<std::string, Picture>;

struct Sheet {
    std::string textureFile;
    Frames frames;
};

auto& loadedSheets() {
    static auto& byFile = *new std::unordered_map<std::string, Sheet>;
    return byFile;
}

// Read on first use and kept for good. Without the index file it is empty, and names are then
// taken as files. If a frame is listed twice, the later sheet wins.
const auto& sheetOfFrame() {
    static auto& index = *new std::unordered_map<std::string, std::string>([] {
        std::unordered_map<std::string, std::string> entries;
        std::istringstream lines(files::read(files::resourcePath("Image/frames.index")).value_or(""));
        for (std::string frame, sheet; lines >> frame >> sheet;) entries[frame] = sheet;
        return entries;
    }());
    return index;
}

Sheet readSheet(const std::string& file, bool decodeAhead) {
    std::istringstream lines(files::readResource(file).value_or(""));
    std::string word;
    Sheet sheet;
    Size whole;
    // Without a full header the sheet stays empty, which loadSheet() takes as failure.
    if (!(lines >> word >> sheet.textureFile >> whole.width >> whole.height)) return {};
    const Ref<Texture> texture = textures::load(sheet.textureFile);
    if (decodeAhead) textures::loadAsync(sheet.textureFile, [](Texture*) {});

    Rect pixels;
    Size size;
    Insets in;
    // Reading ends at the first entry that lacks one of its ten numbers; the frames before it are
    // kept.
    while (lines >> word >> pixels.origin.x >> pixels.origin.y >> pixels.size.width >> pixels.size.height >>
           size.width >> size.height >> in.left >> in.top >> in.right >> in.bottom) {
        // Pixels become shares of the texture: x = 128 in a sheet 512 wide gives 0.25.
        sheet.frames[word] = {texture, Transform{1 / whole.width, 0, 0, 1 / whole.height}.apply(pixels), size,
                              in};
    }
    return sheet;
}

// A sheet without frames is not kept, so it is tried again next time, and isShown() can count on a
// first frame.
bool loadSheet(const std::string& file, bool decodeAhead) {
    if (loadedSheets().contains(file)) return true;
    Sheet sheet = readSheet(file, decodeAhead);
    return !sheet.frames.empty() && loadedSheets().emplace(file, std::move(sheet)).second;
}

// Whether anything beyond the sheet's own frames and the texture cache holds its texture.
bool isShown(const Sheet& sheet) {
    const Ref<Texture>& texture = sheet.frames.begin()->second.texture;
    const bool cacheHoldsIt =
        textures::isCached(sheet.textureFile) && textures::load(sheet.textureFile) == texture;
    // Twelve frames and the cache make 13 references; a 14th means that something else holds the
    // texture.
    return texture->referenceCount() > std::ssize(sheet.frames) + cacheHoldsIt;
}

}  // namespace

Picture Picture::whole(Texture* texture) {
    return texture ? Picture{texture, {{0, 0}, {1, 1}}, texture->size()} : Picture{};
}

Picture Picture::named(const std::string& name) {
    const auto sheet = sheetOfFrame().find(name);
    if (sheet == sheetOfFrame().end()) return whole(textures::load(name));
    return loadSheet(sheet->second, false) ? loadedSheets()[sheet->second].frames[name] : Picture{};
}

bool Picture::exists(const std::string& name) {
    // Looks only at the index and for the file, without loading either a sheet or a texture.
    return sheetOfFrame().contains(name) || files::fileExists(files::resourcePath(name));
}

bool sheets::load(const std::string& file) {
    return loadSheet(file, true);
}

void sheets::unload(const std::string& file) {
    loadedSheets().erase(file);
}

void sheets::unloadUnused() {
    std::erase_if(loadedSheets(), [](const auto& entry) { return !isShown(entry.second); });
}

void sheets::unloadAll() {
    loadedSheets().clear();
}

bool sheets::isLoaded(const std::string& file) {
    return loadedSheets().contains(file);
}

}  // namespace platform
