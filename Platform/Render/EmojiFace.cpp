#include "Platform/Render/EmojiFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "Platform/Base/Log.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Render/Font.h"
#include "Platform/Render/FontFile.h"
#include "Platform/Render/Reduction.h"
#include "Platform/Scene/Node.h"

namespace platform::emoji {
namespace {

constexpr int kMargin = 2;  // pixels

constexpr char32_t kAsText = 0xFE0E;
constexpr char32_t kAsPicture = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;

using utf8::Range;

// The blocks that emoji come from: a character of theirs that the text faces lack is drawn as a picture.
constexpr Range kEmojiBlocks[] = {{0x00A9, 0x00A9}, {0x00AE, 0x00AE}, {0x203C, 0x203C}, {0x2049, 0x2049},
                                  {0x2122, 0x2122}, {0x2139, 0x2139}, {0x2190, 0x21FF}, {0x231A, 0x23FF},
                                  {0x24C2, 0x24C2}, {0x25AA, 0x27BF}, {0x2934, 0x2935}, {0x2B05, 0x2B55},
                                  {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3299}, {0x1F000, 0x1FAFF}};
// What makes the character that it belongs to a picture wherever it stands: the variation selector of
// emoji, the keycap, the skin tones, the regional letters of flags and the tags of subdivision flags.
constexpr Range kPictureMarks[] = {
    {kKeycap, kKeycap}, {kAsPicture, kAsPicture}, {0x1F1E6, 0x1F1FF}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}};
// Joiners, variation selectors and tags, which never show by themselves.
constexpr Range kInvisible[] = {{0x200C, 0x200D}, {0xFE00, 0xFE0F}, {0xE0001, 0xE007F}, {0xE0100, 0xE01EF}};

bool mayBePicture(char32_t character) {
    return utf8::isInRanges(kPictureMarks, character) || utf8::isInRanges(kEmojiBlocks, character);
}

bool asksForPicture(std::u32string_view cluster, const std::function<bool(char32_t)>& textHas) {
    if (cluster.find(kAsText) != cluster.npos && textHas(cluster.front())) return false;
    for (const char32_t character : cluster) {
        if (utf8::isInRanges(kPictureMarks, character)) return true;
        if (utf8::isInRanges(kEmojiBlocks, character) && !textHas(character)) return true;
    }
    return false;
}

// The colour font has one size of bitmaps, its strike. HarfBuzz applies the font's ligatures, which make one
// picture of a cluster.
class Face {
public:
    static Face* get() {
        static Face* face = open();
        return face;
    }

    FT_Face bitmaps() const { return bitmaps_; }
    float strikePixelsAnEm() const { return strikePixelsAnEm_; }
    float unitsAnEm() const { return unitsAnEm_; }

    // For each letter of the cluster: kFirstPicture + the glyph that draws it and those after it, kJoined
    // for one of those, or 0 where the face lacks it.
    void shape(std::u32string_view cluster, char32_t* keys) {
        hb_buffer_clear_contents(buffer_);
        hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(cluster.data()),
                            static_cast<int>(cluster.size()), 0, static_cast<int>(cluster.size()));
        hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, HB_SCRIPT_COMMON);
        hb_buffer_set_flags(buffer_, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
        hb_buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        hb_shape(shaper_, buffer_, nullptr, 0);
        std::fill_n(keys, cluster.size(), kJoined);
        unsigned count = 0;
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer_, &count);
        for (const hb_glyph_info_t& glyph : std::span(glyphs, count)) {
            if (glyph.cluster >= cluster.size() || keys[glyph.cluster] != kJoined) continue;
            keys[glyph.cluster] = glyph.codepoint == 0 ? 0 : kFirstPicture + glyph.codepoint;
        }
    }

private:
    static Face* open() {
        FontFile* file = FontFile::open(kEmojiFont);
        if (!file) return nullptr;
        FT_Face bitmaps = file->face();
        if (bitmaps->num_fixed_sizes < 1 || FT_Select_Size(bitmaps, 0) != 0) {
            reportMissingResource(kEmojiFont);
            return nullptr;
        }
        const auto* header = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(bitmaps, FT_SFNT_HEAD));
        auto* made = new Face;
        made->bitmaps_ = bitmaps;
        made->strikePixelsAnEm_ = static_cast<float>(bitmaps->size->metrics.y_ppem);
        made->unitsAnEm_ = header && header->Units_Per_EM > 0 ? header->Units_Per_EM : 1;
        made->shaper_ = file->shaper();
        made->buffer_ = hb_buffer_create();
        return made;
    }

    FT_Face bitmaps_ = nullptr;
    float strikePixelsAnEm_ = 1;
    float unitsAnEm_ = 1;
    hb_font_t* shaper_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
};

// FreeType gives blue, green, red and alpha, with the colours multiplied by alpha; the reduction takes them
// as they were before.
void toStraightColour(const std::uint8_t* bgra, int count, Color* row) {
    for (int x = 0; x < count; ++x, bgra += 4) {
        const std::uint8_t alpha = bgra[3];
        const auto undo = [alpha](std::uint8_t channel) {
            return static_cast<std::uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
        };
        row[x] = alpha == 0 ? Color{0, 0, 0, 0} : Color{undo(bgra[2]), undo(bgra[1]), undo(bgra[0]), alpha};
    }
}

}  // namespace

void findPictures(std::u32string_view letters, std::u32string& keys,
                  const std::function<bool(char32_t)>& textHas) {
    const auto keyLetters = [&](std::size_t begin, std::size_t end, const Face* face) {
        for (std::size_t i = begin; i < end; ++i) {
            if (utf8::isInRanges(kInvisible, letters[i])) {
                keys[i] = kJoined;
            } else if (!face || keys[i] == 0) {
                keys[i] = letters[i];
            }
        }
    };
    // Only a character of the emoji blocks or a picture mark makes its cluster a picture; a text without any
    // needs no walk by clusters.
    if (std::ranges::none_of(letters, mayBePicture)) return keyLetters(0, letters.size(), nullptr);
    utf8::forEachWholeCharacter(letters, [&](std::size_t begin, std::size_t end) {
        const std::u32string_view cluster = letters.substr(begin, end - begin);
        Face* face = asksForPicture(cluster, textHas) ? Face::get() : nullptr;
        if (face) face->shape(cluster, &keys[begin]);
        keyLetters(begin, end, face);
    });
}

float advanceInEms(char32_t key) {
    Face* face = Face::get();
    FT_Fixed units = 0;
    if (!face || FT_Get_Advance(face->bitmaps(), key - kFirstPicture, FT_LOAD_NO_SCALE, &units) != 0)
        return 0;
    return units / face->unitsAnEm();
}

Drawn draw(char32_t key, float points, float pixelsAPoint) {
    Face* face = Face::get();
    if (!face || FT_Load_Glyph(face->bitmaps(), key - kFirstPicture, FT_LOAD_COLOR) != 0) return {};
    const FT_GlyphSlot slot = face->bitmaps()->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) return {};
    const auto width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    const float pointsAStrikePixel = points / face->strikePixelsAnEm();
    const float wanted = pointsAStrikePixel * pixelsAPoint;  // pixels a pixel of the strike
    const long keptSide = wanted < 1 ? std::max(1L, std::lround(std::max(width, height) * wanted)) : 0;
    RowReduction reduction(width, height, static_cast<int>(keptSide));

    Image pixels(reduction.width() + 2 * kMargin, reduction.height() + 2 * kMargin);
    int sourceRow = 0;
    const auto readRow = [&](Color* row) {
        toStraightColour(bitmap.buffer + sourceRow++ * bitmap.pitch, width, row);
        return true;
    };
    for (int y = 0; y < reduction.height(); ++y) reduction.next(&pixels.at(kMargin, y + kMargin), readRow);

    const float held = static_cast<float>(reduction.height()) / height;  // pixels a pixel of the strike
    const float heldPixelsAPoint = held / pointsAStrikePixel;
    const int bottom = slot->bitmap_top - height;
    return {std::move(pixels), heldPixelsAPoint,
            Vec2{slot->bitmap_left * pointsAStrikePixel, bottom * pointsAStrikePixel} -
                Vec2{kMargin, kMargin} * (1 / heldPixelsAPoint)};
}

}  // namespace platform::emoji
