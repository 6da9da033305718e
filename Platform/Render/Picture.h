#pragma once

#include <string>

#include "Platform/Render/Texture.h"

namespace platform {

// The margins of a nine-slice picture that keep their size when it is stretched, in points.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const Insets&) const = default;
};

// A part of a texture: a frame of a sheet, or a whole file.
struct Picture {
    Ref<Texture> texture;
    Rect area;  // as shares of the texture, measured from its top left corner
    Size size;  // points
    Insets insets;

    explicit operator bool() const { return texture != nullptr; }

    static Picture whole(Texture* texture);
    // A sheet frame of that name, whose sheet is loaded if need be, or else a file. Empty when there is
    // neither; unless the name is an absolute path, that is reported as a missing resource.
    static Picture named(const std::string& name);
    // Whether named() would find it. For names made of ids that a server sends.
    static bool exists(const std::string& name);
};

// Sheets by the name of their ".plist" file. Tools/ResourceBuilder writes them:
//
//     Image/X.plist       "sheet <png file> <width> <height>", then a line for each frame: its name; x, y,
//                         width and height in pixels from the top left corner; and in points its width and
//                         height and its left, top, right and bottom insets
//     Image/frames.index  "<frame name> <plist file>" for every frame of every sheet
namespace sheets {

bool load(const std::string& file);  // its picture is decoded in the background
void unload(const std::string& file);
// Unloads the sheets whose picture nothing shows. Sprites that show a sheet's frames keep its picture.
void unloadUnused();
void unloadAll();
bool isLoaded(const std::string& file);

}  // namespace sheets
}  // namespace platform
