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
// It holds at most kMostPages pages, 12 MiB of texture, and kMostGlyphs glyphs, each a record of under 200
// bytes: some 15 MiB in all, however many characters come. At the chat's sizes the pages take about 2,800
// glyphs.
class GlyphAtlas {
public:
    using Key = std::tuple<const Font*, char32_t, float>;

    static constexpr int kPageWidth = 1024;
    static constexpr int kPageHeight = 512;
    static constexpr int kMostPages = 12;  // at 2 bytes a pixel, 12 MiB
    static constexpr std::size_t kMostGlyphs = 16384;

    static GlyphAtlas& get();

    // Null when the glyph is not kept. Marks it drawn in this frame.
    const Glyph* find(const Key& key);
    // Keeps the glyph with its coverage, whose pixels are `density` to a point; a blank has no coverage.
    // A refused glyph shows nothing, and its place is never held.
    const Glyph& keep(const Key& key, const Image& coverage, Vec2 offset, float density);

    // Whether each place still holds its glyph; marks them drawn in this frame.
    bool holds(std::span<const GlyphPlace> places);
    // Counts one more glyph refused like the last one in this frame, when there was one.
    void wantRoomAgain();
    void endFrame();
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

    GlyphAtlas() { slots_.emplace_back(); }  // slot 0 is the place of what is held for good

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
};

}  // namespace platform
