#include "Platform/Render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "Platform/Base/Log.h"
#include "Platform/Render/EmojiFace.h"
#include "Platform/Render/GlyphAtlas.h"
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

FT_Library library() {
    static FT_Library instance = [] {
        FT_Library made = nullptr;
        FT_Init_FreeType(&made);
        return made;
    }();
    return instance;
}

FT_Face openFace(const std::string& file) {
    static auto& byFile = *new std::map<std::string, FT_Face>;
    const auto [entry, isNew] = byFile.try_emplace(file, nullptr);
    if (isNew && FT_New_Face(library(), files::resourcePath(file).c_str(), 0, &entry->second) != 0) {
        reportMissingResource(file);
    }
    return entry->second;
}

// White with the bitmap as alpha, inside a transparent margin for the filter.
Image toImage(const FT_Bitmap& bitmap, int margin) {
    Image image(bitmap.width + 2 * margin, bitmap.rows + 2 * margin);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        for (unsigned x = 0; x < bitmap.width; ++x) {
            const std::uint8_t cover = bitmap.buffer[y * bitmap.pitch + x];
            image.at(x + margin, y + margin) = {cover, cover, cover, cover};
        }
    }
    return image;
}

void grow(FT_Glyph& shape, float pixels) {
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(library(), &stroker);
    FT_Stroker_Set(stroker, std::lround(pixels * kSubpixels), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&shape, stroker, false, true);
    FT_Stroker_Done(stroker);
}

GlyphAtlas& atlasFor(char32_t letter) {
    return letter >= kFirstPicture ? GlyphAtlas::pictures() : GlyphAtlas::letters();
}

class OutlineFont final : public Font {
public:
    OutlineFont(const std::string& file, float size) : face_(openFace(file)), size_(size) {}

    std::u32string keys(std::u32string_view letters) override {
        std::u32string keys(letters);
        emoji::findPictures(letters, keys, [this](char32_t character) {
            FT_Face face = faceFor(character);
            return face && FT_Get_Char_Index(face, character) != 0;
        });
        return keys;
    }

    float lineHeight() const override { return std::ceil(size_ * kLineHeightInEms); }

    float advance(char32_t character) override {
        if (advances_.size() >= kMostAdvances && !advances_.contains(character)) advances_.clear();
        const auto [entry, isNew] = advances_.try_emplace(character, 0);
        if (!isNew || character == kJoined) return entry->second;
        if (character >= kFirstPicture) {
            entry->second = size_ * emoji::advanceInEms(character);
        } else if (FT_Face face = faceFor(character)) {
            FT_Fixed units = 0;
            FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &units);
            entry->second = size_ * units / face->units_per_EM;
        }
        return entry->second;
    }

    const Glyph& glyph(char32_t character, float outline) override {
        GlyphAtlas& atlas = atlasFor(character);
        const GlyphAtlas::Key key{this, character, outline};
        if (const Glyph* kept = atlas.find(key)) return *kept;
        if (character < kFirstPicture) {
            const Drawn drawn = rasterise(character, outline);
            return atlas.keep(key, drawn.coverage, drawn.offset, kDensity);
        }
        if (outline > 0) return atlas.keep(key, {}, {}, kDensity);  // a picture has no outline
        if (!atlas.hasTimeToDraw()) return atlas.putOff();
        const emoji::Drawn drawn = emoji::draw(character, size_, kDensity);
        return atlas.keep(key, drawn.pixels, drawn.baselineOffset - Vec2{0, baselineUnderMiddle()},
                          drawn.pixelsAPoint);
    }

    const Glyph* keptGlyph(char32_t character, float outline) override {
        return atlasFor(character).find({this, character, outline});
    }

private:
    FT_Face faceFor(char32_t character) const {
        if (!face_ || FT_Get_Char_Index(face_, character) != 0) return face_;
        FT_Face fallback = openFace(kFallbackFont);
        return fallback && FT_Get_Char_Index(fallback, character) != 0 ? fallback : face_;
    }

    float baselineUnderMiddle() const { return std::round(size_ * kHalfCapitalInEms); }

    struct Drawn {
        Image coverage;  // empty for a blank
        Vec2 offset;
    };

    Drawn rasterise(char32_t character, float outline) const {
        constexpr int kMargin = 2;
        FT_Face face = faceFor(character);
        FT_Glyph shape = nullptr;
        if (!face || FT_Set_Char_Size(face, 0, std::lround(size_ * kDensity * kSubpixels), 0, 0) != 0 ||
            FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
            FT_Get_Glyph(face->glyph, &shape) != 0) {
            return {};
        }
        if (outline > 0) grow(shape, outline * kDensity);
        Drawn drawn;
        if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
            const FT_BitmapGlyphRec& bitmap = *reinterpret_cast<FT_BitmapGlyph>(shape);
            if (bitmap.bitmap.width > 0) drawn.coverage = toImage(bitmap.bitmap, kMargin);
            const int bottom = bitmap.top - static_cast<int>(bitmap.bitmap.rows);
            drawn.offset = {(bitmap.left - kMargin) / kDensity,
                            (bottom - kMargin) / kDensity - baselineUnderMiddle()};
        }
        FT_Done_Glyph(shape);
        return drawn;
    }

    FT_Face face_;
    float size_;
    std::unordered_map<char32_t, float> advances_;
};

class BitmapFont final : public Font {
public:
    explicit BitmapFont(const std::string& file) {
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
    static auto& fonts = *new std::map<std::pair<std::string, float>, std::unique_ptr<Font>>;
    const bool isBitmap = file.ends_with(".fnt");
    std::unique_ptr<Font>& font = fonts[{file, isBitmap ? 0 : size}];
    if (!font && isBitmap) font = std::make_unique<BitmapFont>(file);
    if (!font) font = std::make_unique<OutlineFont>(file.ends_with(".ttf") ? file : kRegularFont, size);
    return *font;
}

void Font::purgeGlyphs() {
    GlyphAtlas::letters().purge();
    GlyphAtlas::pictures().purge();
}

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
