#include "Platform/Render/GlyphAtlas.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// Pixels: cell sides are a multiple of it, so that cells of near sizes are shared.
constexpr int kCellGrain = 8;
constexpr int kBytesAPixelOfCoverage = 2;
constexpr int kBytesAPixelInColour = 4;
// Room is made for as many glyphs again as were refused, so that the text that comes next need not wait a
// frame either.
constexpr std::size_t kSpareShare = 2;

constexpr int kMostPagesOfLetters = 12;  // at 2 bytes a pixel, 12 MiB
constexpr std::size_t kMostLetters = 16384;
constexpr int kMostPagesOfPictures = 2;  // at 4 bytes a pixel, 4 MiB
constexpr std::size_t kMostPictures = 2048;
constexpr int kAnyNumber = 0;

int cellSideFor(const Image& coverage) {
    const int longer = std::max(coverage.width, coverage.height);
    return (longer + kCellGrain - 1) / kCellGrain * kCellGrain;
}

// The coverage in the corner of a transparent cell, so that nothing of an evicted glyph shows at its edges.
Image filling(const Image& coverage, int side) {
    if (coverage.width == side && coverage.height == side) return coverage;
    Image cell(side, side);
    for (int y = 0; y < coverage.height; ++y)
        std::copy_n(coverage.pixels.begin() + y * coverage.width, coverage.width, &cell.at(0, y));
    return cell;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const Kind& kind)
    : id_(kind.id),
      inColour_(kind.inColour),
      mostPages_(kind.mostPages),
      mostGlyphs_(kind.mostGlyphs),
      mostDrawnAFrame_(kind.mostDrawnAFrame) {
    slots_.emplace_back();  // slot 0 is the place of what is held for good
    refused_.place.atlas = id_;
}

GlyphAtlas& GlyphAtlas::letters() {
    static auto& instance = *new GlyphAtlas({.id = 0,
                                             .inColour = false,
                                             .mostPages = kMostPagesOfLetters,
                                             .mostGlyphs = kMostLetters,
                                             .mostDrawnAFrame = kAnyNumber});
    return instance;
}

GlyphAtlas& GlyphAtlas::pictures() {
    static auto& instance = *new GlyphAtlas({.id = 1,
                                             .inColour = true,
                                             .mostPages = kMostPagesOfPictures,
                                             .mostGlyphs = kMostPictures,
                                             .mostDrawnAFrame = kMostPicturesAFrame});
    return instance;
}

const Glyph& GlyphAtlas::putOff() {
    hasPutOff_ = true;
    return refused_;
}

const Glyph* GlyphAtlas::find(const Key& key) {
    const auto found = glyphs_.find(key);
    if (found == glyphs_.end()) return nullptr;
    slots_[found->second.glyph.place.slot].drawnInFrame = frame_;
    return &found->second.glyph;
}

const Glyph& GlyphAtlas::keep(const Key& key, const Image& coverage, Vec2 offset, float density) {
    Kept kept{.glyph = {.offset = offset}};
    if (coverage.width > 0) ++drawnThisFrame_;
    if (glyphs_.size() >= mostGlyphs_) {
        refusedSides_.push_back(0);
        ++wastedGlyphs_;
        return refused_;
    }
    if (coverage.width > 0 && coverage.height > 0) {
        const auto picture = place(coverage, density, kept.shelf, kept.cell);
        if (!picture) {
            ++wastedGlyphs_;
            return refused_;
        }
        kept.glyph.picture = *picture;
    }
    ++drawnGlyphs_;
    const std::uint32_t slot = takeSlot();
    kept.glyph.place = {slot, slots_[slot].stamp, id_};
    slots_[slot].entry = glyphs_.insert_or_assign(key, kept).first;
    return slots_[slot].entry->second.glyph;
}

// A glyph larger than a page is kept as a blank.
std::optional<Picture> GlyphAtlas::place(const Image& coverage, float density, int& shelfIndex, int& cell) {
    const int side = cellSideFor(coverage);
    if (side > kPageHeight) return Picture{};
    shelfIndex = shelfFor(side);
    if (shelfIndex < 0) {
        refusedSides_.push_back(side);
        return std::nullopt;
    }
    Shelf& shelf = shelves_[shelfIndex];
    cell = shelf.freeCells.back();
    shelf.freeCells.pop_back();
    const int x = cell * side;
    pages_[shelf.page].texture->patch(x, shelf.y, filling(coverage, side));
    const Transform toShares{1.0f / kPageWidth, 0, 0, 1.0f / kPageHeight};
    const Rect area =
        toShares.apply(Rect{{static_cast<float>(x), static_cast<float>(shelf.y)}, coverage.size()});
    return Picture{pages_[shelf.page].texture, area, coverage.size() * (1 / density)};
}

// A shelf of cells of that side with one free; else an empty shelf that is high enough, the lowest; else a
// new shelf; else empty shelves that lie on one another, made one. -1 when there is no room.
//
// Shelves tile each page from its top down to the page's own top mark, so runs of empty ones can be merged.
int GlyphAtlas::shelfFor(int side) {
    int emptyShelf = -1;
    for (int i = 0; i < static_cast<int>(shelves_.size()); ++i) {
        const Shelf& shelf = shelves_[i];
        if (shelf.side == side && !shelf.freeCells.empty()) return i;
        if (shelf.isEmpty() && shelf.height >= side &&
            (emptyShelf < 0 || shelf.height < shelves_[emptyShelf].height)) {
            emptyShelf = i;
        }
    }
    if (emptyShelf >= 0) return merge({emptyShelf}, side);
    auto page = std::ranges::find_if(pages_, [side](const Page& p) { return p.top + side <= kPageHeight; });
    if (page == pages_.end() && static_cast<int>(pages_.size()) < mostPages_) {
        const Size pixels{kPageWidth, kPageHeight};
        pages_.push_back(
            {inColour_ ? make<Texture>(pixels, std::function<Image()>{}) : Texture::coverage(pixels)});
        page = pages_.end() - 1;
    }
    if (page != pages_.end()) {
        const int made = addShelf(static_cast<int>(page - pages_.begin()), page->top, side);
        page->top += side;
        classify(made, side);
        return made;
    }
    for (const std::vector<int>& run : emptyRuns(shelvesInPlace(), {})) {
        if (heightOf(run) >= side) return merge(run, side);
    }
    return -1;
}

int GlyphAtlas::addShelf(int page, int y, int height) {
    const Shelf shelf{.page = page, .y = y, .height = height, .side = height};
    const auto unused = std::ranges::find(shelves_, 0, &Shelf::height);
    if (unused != shelves_.end()) {
        *unused = shelf;
        return static_cast<int>(unused - shelves_.begin());
    }
    shelves_.push_back(shelf);
    return static_cast<int>(shelves_.size()) - 1;
}

// The run's first shelf takes its place, with cells of that side, and what they leave over becomes an empty
// shelf.
int GlyphAtlas::merge(const std::vector<int>& run, int side) {
    const int first = run.front(), height = heightOf(run);
    for (const int shelf : run) {
        shelves_[shelf].height = 0;
        shelves_[shelf].freeCells.clear();
    }
    shelves_[first].height = side;
    classify(first, side);
    if (height > side) {
        const int rest = addShelf(shelves_[first].page, shelves_[first].y + side, height - side);
        classify(rest, height - side);
    }
    return first;
}

// The shelves in use, page by page from the top down.
std::vector<int> GlyphAtlas::shelvesInPlace() const {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(shelves_.size()); ++i) {
        if (shelves_[i].height > 0) order.push_back(i);
    }
    std::ranges::sort(order, {}, [this](int i) { return std::pair{shelves_[i].page, shelves_[i].y}; });
    return order;
}

// Empty shelves that lie on one another in a page, each run from the top down; a shelf in `taken` is left
// out. `order` is shelvesInPlace().
std::vector<std::vector<int>> GlyphAtlas::emptyRuns(const std::vector<int>& order,
                                                    const std::vector<bool>& taken) const {
    std::vector<std::vector<int>> runs;
    const Shelf* above = nullptr;  // the free shelf just before, if any
    for (const int index : order) {
        const Shelf& shelf = shelves_[index];
        if (!shelf.isEmpty() || (!taken.empty() && taken[index])) {
            above = nullptr;
            continue;
        }
        if (above && above->page == shelf.page && above->y + above->height == shelf.y) {
            runs.back().push_back(index);
        } else {
            runs.push_back({index});
        }
        above = &shelf;
    }
    std::erase_if(runs, [](const std::vector<int>& run) { return run.size() < 2; });
    return runs;
}

int GlyphAtlas::heightOf(const std::vector<int>& run) const {
    int height = 0;
    for (const int shelf : run) height += shelves_[shelf].height;
    return height;
}

void GlyphAtlas::classify(int shelfIndex, int side) {
    Shelf& shelf = shelves_[shelfIndex];
    shelf.side = side;
    shelf.freeCells.resize(shelf.cellCount());
    for (int i = 0; i < shelf.cellCount(); ++i) shelf.freeCells[i] = shelf.cellCount() - 1 - i;
}

// Whether each side that was refused could have kSpareShare times as many cells now. Shelves and pages are
// shared out much as shelfFor() would, the largest side first.
bool GlyphAtlas::hasCellsFor(const std::map<int, int>& refusedBySide, const std::vector<int>& order) const {
    std::vector<bool> taken(shelves_.size());
    std::vector<int> tops;
    for (const Page& page : pages_) tops.push_back(page.top);
    tops.resize(mostPages_, 0);
    for (auto refused = refusedBySide.rbegin(); refused != refusedBySide.rend(); ++refused) {
        const auto [side, count] = *refused;
        if (side == 0) continue;
        const int aShelf = kPageWidth / side;
        int missing = static_cast<int>(kSpareShare) * count;
        for (std::size_t i = 0; i < shelves_.size(); ++i) {
            if (shelves_[i].side != side || shelves_[i].height == 0) continue;
            taken[i] = true;
            missing -= static_cast<int>(shelves_[i].freeCells.size());
        }
        for (std::size_t i = 0; i < shelves_.size() && missing > 0; ++i) {
            if (!taken[i] && shelves_[i].isEmpty() && shelves_[i].height >= side) {
                taken[i] = true;
                missing -= shelves_[i].height / side * aShelf;
            }
        }
        for (int& top : tops) {
            for (; missing > 0 && top + side <= kPageHeight; top += side) missing -= aShelf;
        }
        for (const std::vector<int>& run : emptyRuns(order, taken)) {
            if (missing <= 0) break;
            for (const int shelf : run) taken[shelf] = true;
            missing -= heightOf(run) / side * aShelf;
        }
        if (missing > 0) return false;
    }
    return true;
}

// By side that was refused: the cells that its own shelves lack for kSpareShare times as many glyphs.
std::map<int, int> GlyphAtlas::lackingInOwnShelves(const std::map<int, int>& refusedBySide) const {
    std::map<int, int> lacking;
    for (const auto& [side, count] : refusedBySide) lacking[side] = static_cast<int>(kSpareShare) * count;
    for (const Shelf& shelf : shelves_) {
        const auto side = lacking.find(shelf.side);
        if (shelf.height > 0 && side != lacking.end())
            side->second -= static_cast<int>(shelf.freeCells.size());
    }
    return lacking;
}

void GlyphAtlas::endFrame() {
    const std::uint64_t ended = frame_++;
    drawnThisFrame_ = 0;
    if (std::exchange(hasPutOff_, false)) ++evictions_;
    if (refusedSides_.empty()) return;
    std::map<int, int> refusedBySide;
    for (const int side : refusedSides_) ++refusedBySide[side];
    std::vector<std::uint32_t> idle;
    for (std::uint32_t slot = 1; slot < slots_.size(); ++slot) {
        if (slots_[slot].isLive && slots_[slot].drawnInFrame < ended) idle.push_back(slot);
    }
    std::ranges::sort(idle, {}, [this](std::uint32_t slot) { return slots_[slot].drawnInFrame; });
    const std::vector<int> order = shelvesInPlace();  // evicting frees cells, but moves no shelf
    const std::size_t mostKept = mostGlyphs_ - std::min(mostGlyphs_, kSpareShare * refusedSides_.size());
    std::map<int, int> lacking = lackingInOwnShelves(refusedBySide);
    bool hasCells = hasCellsFor(refusedBySide, order);
    for (auto slot = idle.begin(); slot != idle.end() && !(hasCells && glyphs_.size() <= mostKept); ++slot) {
        // What hasCellsFor() finds changes only with a cell that a refused side lacks in its own shelves, or
        // with a shelf that is empty now: a side whose own shelves have cells enough takes nothing from
        // others.
        const Shelf* freed = evict(*slot);
        if (!freed) continue;
        const auto side = lacking.find(freed->side);
        const bool wasLacking = side != lacking.end() && side->second-- > 0;
        if (wasLacking || freed->isEmpty()) hasCells = hasCellsFor(refusedBySide, order);
    }
    refusedSides_.clear();
}

void GlyphAtlas::wantRoomAgain() {
    if (!refusedSides_.empty()) refusedSides_.push_back(refusedSides_.back());
}

bool GlyphAtlas::holds(std::span<const GlyphPlace> places) {
    for (const GlyphPlace& place : places) {
        if (place.slot == 0 || place.atlas != id_) continue;
        if (place.slot >= slots_.size()) return false;
        Slot& slot = slots_[place.slot];
        if (!slot.isLive || slot.stamp != place.stamp) return false;
        slot.drawnInFrame = frame_;
    }
    return true;
}

std::uint32_t GlyphAtlas::takeSlot() {
    std::uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[slot].isLive = true;
    slots_[slot].drawnInFrame = frame_;
    return slot;
}

const GlyphAtlas::Shelf* GlyphAtlas::evict(std::uint32_t slot) {
    Slot& evicted = slots_[slot];
    const Kept& kept = evicted.entry->second;
    Shelf* freed = kept.shelf >= 0 ? &shelves_[kept.shelf] : nullptr;
    if (freed) freed->freeCells.push_back(kept.cell);
    glyphs_.erase(evicted.entry);
    evicted.isLive = false;
    ++evicted.stamp;
    ++evictions_;
    freeSlots_.push_back(slot);
    return freed;
}

// The slots stay, with their stamps, so that no label takes a later glyph for its own.
void GlyphAtlas::purge() {
    for (std::uint32_t slot = 1; slot < slots_.size(); ++slot) {
        if (slots_[slot].isLive) evict(slot);
    }
    pages_.clear();
    shelves_.clear();
    refusedSides_.clear();
}

Font::AtlasFigures GlyphAtlas::figures() const {
    return {.drawnGlyphs = drawnGlyphs_,
            .wastedGlyphs = wastedGlyphs_,
            .keptGlyphs = glyphs_.size(),
            .pages = static_cast<int>(pages_.size()),
            .bytes = pages_.size() * kPageWidth * kPageHeight *
                     (inColour_ ? kBytesAPixelInColour : kBytesAPixelOfCoverage)};
}

}  // namespace platform
