#pragma once

#include <string>

#include "Platform/Base/Geometry.h"

namespace platform {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// What happens to text that is wider than its label may be.
enum class Overflow {
    Wrap,      // breaks at blanks, or inside a word that is too long
    Ellipsis,  // ends in "…" on the last line that the box has room for
    Shrink,    // is drawn smaller, on its own lines
};

struct TextStyle {
    std::string font = "Fonts/arial.ttf";  // a ".ttf" file, or a ".fnt" bitmap font
    float size = 20;
    HAlign align = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;
    Size box;            // a side of 0 follows the text
    float maxWidth = 0;  // a limit for a width that follows the text; 0: none
    Overflow overflow = Overflow::Wrap;
    float lineHeight = 0;  // 0: the font's
    float outline = 0;
    Color outlineColor = kBlack;
};

}  // namespace platform
