#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "Platform/Render/Font.h"

namespace platform {

// The pages that hold the drawn glyphs of all outline faces. A page is cut into shelves, and a shelf into
// square cells of one side; a glyph takes a cell of the smallest side that holds it.
//
// What a label draws stays for the whole frame. Room is made only between two frames, when a glyph found
// none: the glyphs that no label drew in the frame just ended go, the least recently drawn first. A glyph
// that finds no room is refused for that frame and comes in a later one, once glyphs have been evicted. A
// label that meets a refusal asks for the rest of its letters without drawing them (wantRoomAgain()), so that
// a text of more different letters than the pages hold costs a frame what fits and no more.
//
// There are two: one of letters, whose pages hold coverage alone, and one of pictures in colour, the emoji.
// The letters' holds at most 12 pages, 12 MiB of texture, and 16,384 glyphs, each a record of under 200
// bytes: some 15 MiB in all, however many characters come. At the chat's sizes its pages take about 2,800
// glyphs. The pictures' holds at most 2 pages, 4 MiB, and 2,048 glyphs; at the chat's sizes its pages take
// about 320. A picture takes far longer to draw than a letter, as its bitmap is decoded and reduced, so a
// frame draws at most kMostPicturesAFrame of them: the others are put off to the next frames, as refused
// glyphs are.
class GlyphAtlas {
public:
    using Key = std::tuple<const Font*, char32_t, float>;

    static constexpr int kPageWidth = 1024;
    static constexpr int kPageHeight = 512;
    static constexpr int kMostPicturesAFrame = 16;

    static GlyphAtlas& letters();
    static GlyphAtlas& pictures();

    // Whether a glyph that is not kept may be drawn in this frame. Else put it off: putOff() gives a refused
    // glyph, and the one asked for comes in a later frame.
    bool hasTimeToDraw() const { return mostDrawnAFrame_ == 0 || drawnThisFrame_ < mostDrawnAFrame_; }
    const Glyph& putOff();

    // Null when the glyph is not kept. Marks it drawn in this frame.
    const Glyph* find(const Key& key);
    // Keeps the glyph with its pixels, `density` to a point, of which a page of letters takes the coverage
    // alone; a blank has no pixels.
    // A refused glyph shows nothing, and its place is never held.
    const Glyph& keep(const Key& key, const Image& coverage, Vec2 offset, float density);

    // Whether each place still holds its glyph; marks them drawn in this frame.
    bool holds(std::span<const GlyphPlace> places);
    // Counts one more glyph refused like the last one in this frame, when there was one.
    void wantRoomAgain();
    void endFrame();
    // How often room may have come for glyphs that were refused or put off: with each eviction, and after
    // each frame that put some off.
    std::uint64_t evictions() const { return evictions_; }
    void purge();

    Font::AtlasFigures figures() const;

private:
    struct Kept {
        Glyph glyph;
        int shelf = -1;  // none for a blank
        int cell = 0;
    };
    struct Slot {
        std::uint32_t stamp = 0;
        std::uint64_t drawnInFrame = 0;
        std::map<Key, Kept>::iterator entry;
        bool isLive = false;
    };
    struct Shelf {
        int page = 0;
        int y = 0;
        int height = 0;  // 0 for a shelf that was merged into another
        int side = 0;    // of its cells
        std::vector<int> freeCells;

        int cellCount() const { return kPageWidth / side; }
        bool isEmpty() const { return height > 0 && static_cast<int>(freeCells.size()) == cellCount(); }
    };
    struct Page {
        Ref<Texture> texture;
        int top = 0;  // where the next shelf goes
    };

    struct Kind {
        std::uint8_t id;  // of the atlas in the places it gives
        bool inColour;
        int mostPages;
        std::size_t mostGlyphs;
        int mostDrawnAFrame;  // 0 for any number
    };

    explicit GlyphAtlas(const Kind& kind);

    std::optional<Picture> place(const Image& coverage, float density, int& shelf, int& cell);
    int shelfFor(int side);
    int addShelf(int page, int y, int height);
    int merge(const std::vector<int>& run, int side);
    std::vector<int> shelvesInPlace() const;
    std::vector<std::vector<int>> emptyRuns(const std::vector<int>& order,
                                            const std::vector<bool>& taken) const;
    int heightOf(const std::vector<int>& run) const;
    void classify(int shelf, int side);
    // Counts by cell side; `order` is shelvesInPlace().
    bool hasCellsFor(const std::map<int, int>& refusedBySide, const std::vector<int>& order) const;
    std::map<int, int> lackingInOwnShelves(const std::map<int, int>& refusedBySide) const;
    std::uint32_t takeSlot();
    const Shelf* evict(std::uint32_t slot);  // gives the shelf of its cell

    const std::uint8_t id_;
    const bool inColour_;
    const int mostPages_;
    const std::size_t mostGlyphs_;
    const int mostDrawnAFrame_;
    std::map<Key, Kept> glyphs_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Page> pages_;
    std::vector<Shelf> shelves_;
    std::vector<int> refusedSides_;  // of the cells that glyphs did not find in this frame
    Glyph refused_{.place = {GlyphPlace::kRefused, 0}};
    std::uint64_t frame_ = 1;
    std::uint64_t drawnGlyphs_ = 0;
    std::uint64_t wastedGlyphs_ = 0;
    std::uint64_t evictions_ = 0;
    int drawnThisFrame_ = 0;  // glyphs that were not blanks
    bool hasPutOff_ = false;  // in this frame
};

}  // namespace platform
