#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Platform/Render/Picture.h"

namespace platform {

inline constexpr const char* kRegularFont = "Fonts/arial.ttf";
inline constexpr const char* kBoldFont = "Fonts/bold.ttf";
inline constexpr const char* kFallbackFont =
    "Fonts/fangtinglanhei.ttf";                               // for the characters that a face lacks
inline constexpr const char* kThaiFont = "Fonts/thai.ttf";    // for Thai, which the others lack
inline constexpr const char* kEmojiFont = "Fonts/emoji.ttf";  // pictures in colour

// What a label draws for a letter, beside the character itself: nothing, as the letters before it draw it
// too; from kFirstPicture on, a picture of the emoji font; or, from kFirstShaped on, letters that are shaped
// together, a Thai consonant with the vowel signs and tone marks on it.
inline constexpr char32_t kJoined = 0x110000;  // past every character
inline constexpr char32_t kFirstPicture = kJoined + 1;
inline constexpr char32_t kFirstShaped = 0x10000000;  // past every picture

inline constexpr bool isPicture(char32_t key) {
    return key >= kFirstPicture && key < kFirstShaped;
}

// Where a glyph of an outline face is kept. Once the glyph has been evicted, the place may go to another.
struct GlyphPlace {
    static constexpr std::uint32_t kRefused = UINT32_MAX;  // the slot of a glyph that found no room

    std::uint32_t slot = 0;  // 0 for a glyph that is kept for good
    std::uint32_t stamp = 0;
    std::uint8_t atlas = 0;  // that keeps it: letters or pictures

    bool isRefused() const { return slot == kRefused; }
};

struct Glyph {
    Picture picture;  // empty for a blank
    Vec2 offset;      // of its lower left corner, from the pen at the vertical middle of the line
    GlyphPlace place;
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
    // Whether every place still holds the glyph that was taken from it, which marks them drawn in this
    // frame. False once one has been evicted or was refused: take the glyphs again.
    static bool holdsGlyphs(std::span<const GlyphPlace> places);
    // Between two frames. Makes room for the glyphs that found none, by evicting what was drawn least
    // recently and not in the frame that ended.
    static void endFrame();
    // How often glyphs have been evicted: room may have come for the glyphs that were refused before.
    static std::uint64_t evictions();
    // Asks room for one more glyph like the last that was refused in this frame, without drawing it, in the
    // atlas that would keep that letter's.
    static void wantRoomAgain(char32_t letter);

    struct AtlasFigures {
        std::uint64_t drawnGlyphs = 0;   // since the start, again after an eviction
        std::uint64_t wastedGlyphs = 0;  // drawn, and then refused for want of room
        std::size_t keptGlyphs = 0;
        int pages = 0;
        std::size_t bytes = 0;  // of the pages
    };
    static AtlasFigures atlasFigures();

    virtual ~Font() = default;
    // What draws each of the letters, a key for each: the letter itself, kJoined, or a picture. The keys
    // stand for the letters in the calls below.
    virtual std::u32string keys(std::u32string_view letters) { return std::u32string(letters); }
    virtual float lineHeight() const = 0;
    virtual float advance(char32_t character) = 0;
    // With an outline width, the character's shape grown by that many points.
    virtual const Glyph& glyph(char32_t character, float outline) = 0;
    // The same if it is at hand, else null, and nothing is drawn.
    virtual const Glyph* keptGlyph(char32_t character, float outline) = 0;
};

}  // namespace platform
