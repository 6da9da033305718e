#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Platform/Render/Font.h"
#include "Platform/Render/Image.h"

namespace platform::emoji {

// The colour face that draws emoji as pictures, from bitmaps of one size. What a reader sees as one
// character may be one picture: a hand and its skin tone, a flag of two letters, people that joiners join, a
// keycap, a symbol that a variation selector asks to show as an emoji.

// Gives each of the letters what draws it, in `keys`, which holds the letters: a character that asks for a
// picture, and that the face has, becomes kFirstPicture + its glyph, and the letters drawn with it, as well
// as joiners, variation selectors and tags anywhere, become kJoined. `textHas` tells whether the text faces
// draw a character; emoji that they draw show as they do, unless a variation selector asks for the picture.
void findPictures(std::u32string_view letters, std::u32string& keys,
                  const std::function<bool(char32_t)>& textHas);

// Of a picture's key.
float advanceInEms(char32_t key);

struct Drawn {
    Image pixels;  // empty when the face lacks it
    float pixelsAPoint = 1;
    Vec2 baselineOffset;  // of the lower left corner, from the pen on the baseline, in points
};
// The picture of a key for a face of so many points to the em, at about `pixelsAPoint` pixels to a point but
// never at more than its bitmap has, inside a transparent margin for the filter.
Drawn draw(char32_t key, float points, float pixelsAPoint);

}  // namespace platform::emoji
