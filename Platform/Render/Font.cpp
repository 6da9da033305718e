/*
 * Measures and draws text by key: keys() turns letters into keys, and the range of a key decides
 * whether advance() and glyph() treat it as a plain character, a picture or letters shaped
 * together. An outline face looks in an atlas first and draws only what is not there; a bitmap
 * face serves sheet frames and uses no atlas. Font::get() makes and keeps the faces, and the other
 * static calls pass on to the two atlases.
 */
#include "Platform/Render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_STROKER_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "Platform/Base/Log.h"
#include "Platform/Render/EmojiFace.h"
#include "Platform/Render/FontFile.h"
#include "Platform/Render/GlyphAtlas.h"
#include "Platform/Render/ThaiText.h"
#include "Platform/Scene/Node.h"
#include "Platform/Storage/Files.h"

namespace platform {
namespace {

// Glyphs are drawn at twice their size, so that text stays sharp in a larger window and between pixels.
constexpr float kDensity = 2;
constexpr float kLineHeightInEms = 1.2f;
constexpr float kHalfCapitalInEms = 0.355f;  // the baseline lies this far under the middle of the line
constexpr float kSubpixels = 64;
constexpr std::size_t kMostAdvances = 8192;  // remembered for a face at a size; text may bring any characters

// The faces that draw what the face of a label lacks, in the order in which they are asked.
constexpr const char* kFallbacks[] = {kFallbackFont, kThaiFont};

// Index 0 is FreeType's missing glyph, so it counts as not drawn, as does a null file.
bool draws(FontFile* file, char32_t character) {
    return file && FT_Get_Char_Index(file->face(), character) != 0;
}

// A glyph of a face, and where it is drawn from the pen of the first, in pixels.
struct PlacedGlyph {
    FT_UInt index;
    Vec2 pen;
};

// How HarfBuzz places the glyphs of letters that are shaped together, in units of the face.
struct Shape {
    std::vector<PlacedGlyph> glyphs;
    float advance = 0;
};

// All calls share one buffer, so two threads must not shape at once. Clearing it also drops the
// script and direction of the last letters, hence the new guess.
Shape shape(FontFile& file, std::u32string_view letters) {
    static hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(letters.data()),
                        static_cast<int>(letters.size()), 0, static_cast<int>(letters.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(file.shaper(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, &count);
    Shape shaped;
    // After shaping, codepoint holds a glyph index. With advances of 600 and 0 and a second
    // x_offset of -50, the glyphs lie at 0 and 550 and the whole advances 600.
    for (unsigned i = 0; i < count; ++i) {
        shaped.glyphs.push_back(
            {glyphs[i].codepoint,
             {shaped.advance + places[i].x_offset, static_cast<float>(places[i].y_offset)}});
        shaped.advance += places[i].x_advance;
    }
    return shaped;
}

// Lays the bitmap into the image, white with the bitmap as alpha, its top left corner at `corner`; where
// glyphs overlap, the greater cover shows.
void cover(Image& image, const FT_Bitmap& bitmap, std::pair<int, int> corner) {
    const auto [left, top] = corner;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        for (unsigned x = 0; x < bitmap.width; ++x) {
            const std::uint8_t amount = bitmap.buffer[y * bitmap.pitch + x];
            Color& pixel = image.at(left + static_cast<int>(x), top + static_cast<int>(y));
            if (amount > pixel.a) pixel = {amount, amount, amount, amount};
        }
    }
}

// Replaces the glyph by its outer border: `false` picks the outside, `true` frees the glyph passed
// in. 3 pixels give a radius of 192.
void grow(FT_Glyph& shape, float pixels) {
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(FontFile::library(), &stroker);
    FT_Stroker_Set(stroker, std::lround(pixels * kSubpixels), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&shape, stroker, false, true);
    FT_Stroker_Done(stroker);
}

GlyphAtlas& atlasFor(char32_t letter) {
    return isPicture(letter) ? GlyphAtlas::pictures() : GlyphAtlas::letters();
}

class OutlineFont final : public Font {
public:
    OutlineFont(const std::string& file, float size) : file_(FontFile::open(file)), size_(size) {}

    std::u32string keys(std::u32string_view letters) override {
        std::u32string keys(letters);
        // fileFor() returns the face's own file when no face has the character, so draws() must
        // still be asked about its result.
        emoji::findPictures(letters, keys,
                            [this](char32_t character) { return draws(fileFor(character), character); });
        thai::findClusters(letters, keys);
        return keys;
    }

    float lineHeight() const override { return std::ceil(size_ * kLineHeightInEms); }

    float advance(char32_t character) override {
        if (advances_.size() >= kMostAdvances && !advances_.contains(character)) advances_.clear();
        const auto [entry, isNew] = advances_.try_emplace(character, 0);
        // The 0 just entered is the answer for kJoined, and stays for a character without a
        // readable face.
        if (!isNew || character == kJoined) return entry->second;
        if (isPicture(character)) {
            entry->second = size_ * emoji::advanceInEms(character);
        } else if (character >= kFirstShaped) {
            const std::u32string letters = thai::lettersOf(character);
            if (FontFile* file = fileFor(letters.front()))
                entry->second = size_ * shape(*file, letters).advance / file->face()->units_per_EM;
        } else if (FT_Face face = faceFor(character)) {
            // Unscaled units do not depend on the size that rasterise() last set on the face. At
            // size 20, 1024 units of 2048 give 10 points.
            FT_Fixed units = 0;
            FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &units);
            entry->second = size_ * units / face->units_per_EM;
        }
        return entry->second;
    }

    // Blanks are kept too, so they are not drawn anew. A refused glyph is not stored under its
    // key, so the next call tries again.
    const Glyph& glyph(char32_t character, float outline) override {
        GlyphAtlas& atlas = atlasFor(character);
        const GlyphAtlas::Key key{this, character, outline};
        if (const Glyph* kept = atlas.find(key)) return *kept;
        if (!isPicture(character)) {
            const Drawn drawn = rasterise(character, outline);
            return atlas.keep(key, drawn.coverage, drawn.offset, kDensity);
        }
        if (outline > 0) return atlas.keep(key, {}, {}, kDensity);  // a picture has no outline
        // putOff() makes endFrame() raise the count of evictions, the sign that a glyph refused
        // before may now be had.
        if (!atlas.hasTimeToDraw()) return atlas.putOff();
        const emoji::Drawn drawn = emoji::draw(character, size_, kDensity);
        return atlas.keep(key, drawn.pixels, drawn.baselineOffset - Vec2{0, baselineUnderMiddle()},
                          drawn.pixelsAPoint);
    }

    // A find also marks the glyph as drawn in this frame, which keeps endFrame() from evicting it.
    const Glyph* keptGlyph(char32_t character, float outline) override {
        return atlasFor(character).find({this, character, outline});
    }

private:
    // When neither the own file nor a fallback has the character, the own file is returned and its
    // missing glyph is drawn. Null comes back only if the own file could not be read.
    FontFile* fileFor(char32_t character) const {
        if (!file_ || draws(file_, character)) return file_;
        for (const char* fallback : kFallbacks) {
            if (FontFile* other = FontFile::open(fallback); draws(other, character)) return other;
        }
        return file_;
    }

    FT_Face faceFor(char32_t character) const {
        FontFile* file = fileFor(character);
        return file ? file->face() : nullptr;
    }

    // In whole points: size 20 gives 7.1, rounded to 7.
    float baselineUnderMiddle() const { return std::round(size_ * kHalfCapitalInEms); }

    struct Drawn {
        Image coverage;  // empty for a blank
        Vec2 offset;
    };

    // A character, or letters shaped together in the face of the first.
    Drawn rasterise(char32_t character, float outline) const {
        if (character < kFirstShaped) {
            FT_Face face = faceFor(character);
            if (!face) return {};
            const PlacedGlyph glyph{FT_Get_Char_Index(face, character), {}};
            return rasterise(face, std::span(&glyph, 1), outline);
        }
        const std::u32string letters = thai::lettersOf(character);
        FontFile* file = fileFor(letters.front());
        if (!file) return {};
        Shape shaped = shape(*file, letters);
        const float pixelsAUnit = size_ * kDensity / file->face()->units_per_EM;
        for (PlacedGlyph& glyph : shaped.glyphs) glyph.pen = glyph.pen * pixelsAUnit;
        return rasterise(file->face(), shaped.glyphs, outline);
    }

    // The glyphs, as one coverage.
    Drawn rasterise(FT_Face face, std::span<const PlacedGlyph> glyphs, float outline) const {
        constexpr int kMargin = 2;
        // Set at each call, as all sizes of a file share its FT_Face. Without a resolution a point
        // is a pixel: size 20 asks for 20 * 2 * 64 = 2560.
        if (FT_Set_Char_Size(face, 0, std::lround(size_ * kDensity * kSubpixels), 0, 0) != 0) return {};
        std::vector<FT_BitmapGlyph> bitmaps;
        for (const auto& [index, pen] : glyphs) {
            FT_Glyph shape = nullptr;
            // Embedded bitmaps are ruled out because grow() needs an outline. FT_Get_Glyph copies
            // the glyph out of the slot, which the next load overwrites.
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
                FT_Get_Glyph(face->glyph, &shape) != 0) {
                continue;
            }
            if (outline > 0) grow(shape, outline * kDensity);
            // The pen goes into the rendering, so fractions of a pixel count, and the bitmap's
            // left and top already include it.
            FT_Vector origin{std::lround(pen.x * kSubpixels), std::lround(pen.y * kSubpixels)};
            // On success the outline is freed and `shape` becomes the bitmap; on failure it is
            // still the outline, to be freed here.
            if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, &origin, true) == 0) {
                bitmaps.push_back(reinterpret_cast<FT_BitmapGlyph>(shape));
            } else {
                FT_Done_Glyph(shape);
            }
        }
        if (bitmaps.empty()) return {};
        // Heights count upwards from the baseline. A letter (left 1, width 18, top 20, 20 rows)
        // and a mark (left 6, width 8, top 30, 7 rows) span 1 to 19 and 0 to 30: an image of 22 by
        // 34, the letter at (2, 12), the mark at (7, 2).
        int left = INT_MAX, right = INT_MIN, bottom = INT_MAX, top = INT_MIN;
        for (const FT_BitmapGlyphRec* bitmap : bitmaps) {
            left = std::min(left, bitmap->left);
            right = std::max(right, bitmap->left + static_cast<int>(bitmap->bitmap.width));
            top = std::max(top, bitmap->top);
            bottom = std::min(bottom, bitmap->top - static_cast<int>(bitmap->bitmap.rows));
        }
        Drawn drawn;
        if (right > left && top > bottom) {
            drawn.coverage = Image(right - left + 2 * kMargin, top - bottom + 2 * kMargin);
            for (const FT_BitmapGlyphRec* bitmap : bitmaps)
                cover(drawn.coverage, bitmap->bitmap,
                      {bitmap->left - left + kMargin, top - bitmap->top + kMargin});
        }
        drawn.offset = {(left - kMargin) / kDensity, (bottom - kMargin) / kDensity - baselineUnderMiddle()};
        for (FT_BitmapGlyph bitmap : bitmaps) FT_Done_Glyph(reinterpret_cast<FT_Glyph>(bitmap));
        return drawn;
    }

    FontFile* file_;
    float size_;
    std::unordered_map<char32_t, float> advances_;
};

// Its glyphs keep the default place, slot 0, which GlyphAtlas::holds() passes over. Size and
// outline width have no effect.
class BitmapFont final : public Font {
public:
    explicit BitmapFont(const std::string& file) {
        // A missing file reads as empty text: line height 0 and no letters. Reading ends at the
        // first entry that does not parse.
        std::istringstream lines(files::readResource(file).value_or(""));
        lines >> lineHeight_;
        std::uint32_t code = 0;
        std::string frame;
        for (float advance = 0; lines >> code >> frame >> advance;) {
            const Picture picture = Picture::named(frame);
            letters_[code] = {{picture, Vec2{advance / 2, 0} - picture.size.center()}, advance};
        }
    }

    float lineHeight() const override { return lineHeight_; }
    // A character that the file lacks is entered as a blank with advance 0. A std::map never moves
    // its entries, so glyphs handed out earlier stay valid.
    float advance(char32_t character) override { return letters_[character].advance; }
    const Glyph& glyph(char32_t character, float) override { return letters_[character].glyph; }
    const Glyph* keptGlyph(char32_t character, float outline) override { return &glyph(character, outline); }

private:
    struct Letter {
        Glyph glyph;
        float advance = 0;
    };

    float lineHeight_ = 0;
    std::map<char32_t, Letter> letters_;
};

}  // namespace

Font& Font::get(const std::string& file, float size) {
    // Never freed, so references stay valid until the process ends, as do the face pointers in
    // atlas keys.
    static auto& fonts = *new std::map<std::pair<std::string, float>, std::unique_ptr<Font>>;
    const bool isBitmap = file.ends_with(".fnt");
    // Bitmap fonts ignore the size, so all sizes share the entry for 0.
    std::unique_ptr<Font>& font = fonts[{file, isBitmap ? 0 : size}];
    if (!font && isBitmap) font = std::make_unique<BitmapFont>(file);
    // An unknown name gets an entry of its own, which reads the regular file.
    if (!font) font = std::make_unique<OutlineFont>(file.ends_with(".ttf") ? file : kRegularFont, size);
    return *font;
}

void Font::purgeGlyphs() {
    GlyphAtlas::letters().purge();
    GlyphAtlas::pictures().purge();
}

// Each atlas passes over the other's places. If the letters fail, the pictures are not marked, but
// then the caller takes its glyphs again.
bool Font::holdsGlyphs(std::span<const GlyphPlace> places) {
    return GlyphAtlas::letters().holds(places) && GlyphAtlas::pictures().holds(places);
}

void Font::endFrame() {
    GlyphAtlas::letters().endFrame();
    GlyphAtlas::pictures().endFrame();
}

std::uint64_t Font::evictions() {
    return GlyphAtlas::letters().evictions() + GlyphAtlas::pictures().evictions();
}

// Does nothing if that atlas has noted no refusal for want of room since the last endFrame().
void Font::wantRoomAgain(char32_t letter) {
    atlasFor(letter).wantRoomAgain();
}

Font::AtlasFigures Font::atlasFigures() {
    const AtlasFigures letters = GlyphAtlas::letters().figures(), pictures = GlyphAtlas::pictures().figures();
    return {.drawnGlyphs = letters.drawnGlyphs + pictures.drawnGlyphs,
            .wastedGlyphs = letters.wastedGlyphs + pictures.wastedGlyphs,
            .keptGlyphs = letters.keptGlyphs + pictures.keptGlyphs,
            .pages = letters.pages + pictures.pages,
            .bytes = letters.bytes + pictures.bytes};
}

}  // namespace platform
