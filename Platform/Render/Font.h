#pragma once

#include <string>

#include "Platform/Render/Picture.h"

namespace platform {

inline constexpr const char* kRegularFont = "Fonts/arial.ttf";
inline constexpr const char* kBoldFont = "Fonts/bold.ttf";
inline constexpr const char* kFallbackFont =
    "Fonts/fangtinglanhei.ttf";  // for the characters that a face lacks

struct Glyph {
    Picture picture;  // empty for a blank
    Vec2 offset;      // of its lower left corner, from the pen at the vertical middle of the line
};

// A face at one size. Measuring needs no OpenGL; glyph() does.
//
// A ".fnt" file is a bitmap font of fixed size made of sheet frames: "<line height>", then for each character
// "<code> <frame name> <advance>". Each picture is centred on its advance and on the line.
class Font {
public:
    // Kept for good. A name that is no file stands for the regular face.
    static Font& get(const std::string& file, float size);

    // Drops the drawn glyphs of all faces; they are drawn again when needed.
    static void purgeGlyphs();
    // Changes with every purge.
    static int glyphGeneration();

    virtual ~Font() = default;
    virtual float lineHeight() const = 0;
    virtual float advance(char32_t character) = 0;
    // With an outline width, the character's shape grown by that many points.
    virtual const Glyph& glyph(char32_t character, float outline) = 0;
};

}  // namespace platform
