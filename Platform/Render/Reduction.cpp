/*
 * Shrinks pictures by averaging areas in whole numbers, so that each source pixel counts by
 * exactly the share of it that falls in a held pixel. The axes work out those shares once for
 * columns and rows, and the sums they weight are divided only when a held row is given out. One
 * reduction pulls source rows from top to bottom and keeps sums for two held rows; the other takes
 * pixels in any order, as interlaced passes bring them, and keeps sums for the whole result. Both
 * multiply colours by alpha before summing, so that transparent pixels do not tint their
 * neighbours.
 */
#include "Platform/Render/Reduction.h"

#include <limits>
#include <span>

#include "Platform/Render/Image.h"

namespace platform {
namespace {

// The parts under a held pixel come to the picture's width times its height, so its sum of a channel of at
// most 255 each fits in 32 bits.
static_assert(std::uint64_t{255} * Reading::kLongestSide * Reading::kLongestSide <=
              std::numeric_limits<std::uint32_t>::max());

// Both sides are scaled by the longer one, which keeps the proportions: 1000 x 3000 kept to 1024
// becomes 341 x 1024. A side too thin to survive the rounding stays at 1, and a kept side of 0 or
// less means no reduction.
int heldSide(int side, int longer, int keptSide) {
    if (keptSide <= 0 || longer <= keptSide) return side;
    return std::max(1, static_cast<int>((std::int64_t{side} * keptSide + longer / 2) / longer));
}

}  // namespace

// Works in place and must run just once on a pixel, as a second pass would darken it again.
void multiplyByAlpha(Color* pixels, std::size_t count) {
    for (Color& pixel : std::span(pixels, count)) {
        if (pixel.a != kOpaque)
            pixel = {scaled(pixel.r, pixel.a), scaled(pixel.g, pixel.a), scaled(pixel.b, pixel.a), pixel.a};
    }
}

// The side is cut into source times held parts, so a source pixel covers `held` of them and a held
// pixel `source`. From 5 to 2, pixel 2 covers parts 4 and 5, and the border lies at 5: one part
// goes to held pixel 0 and one to pixel 1. As held is no more than source, a pixel reaches two
// held ones at most.
Axis::Axis(int source, int held) : source_(source), held_(held), shares_(source) {
    for (int pixel = 0; pixel < source; ++pixel) {
        const std::int64_t start = std::int64_t{pixel} * held;
        const auto into = static_cast<int>(start / source);
        const std::int64_t end = std::min(std::int64_t{into + 1} * source, start + held);
        const auto first = static_cast<std::uint32_t>(end - start);
        shares_[pixel] = {into, first, static_cast<std::uint32_t>(held) - first};
    }
}

Reduction::Reduction(int width, int height, int keptSide)
    : columns_(width, heldSide(width, std::max(width, height), keptSide)),
      rows_(height, heldSide(height, std::max(width, height), keptSide)) {}

// The held column is looked up rather than divided for, as this runs for every pixel of the picture.
void Reduction::add(std::uint32_t* sums, const Color* pixels, int firstX, int stepX, int count,
                    std::uint32_t weight) const {
    for (int i = 0, x = firstX; i < count; ++i, x += stepX) {
        const Axis::Share& share = columns_[x];
        const Color pixel = pixels[i];
        std::uint32_t* sum = &sums[share.held * kChannels];
        const std::uint32_t first = share.first * weight;
        sum[0] += pixel.r * first, sum[1] += pixel.g * first, sum[2] += pixel.b * first,
            sum[3] += pixel.a * first;
        // Needed for more than speed: the last column ends exactly at the border, and there the
        // next four sums would lie past the row.
        if (share.second == 0) continue;
        const std::uint32_t second = share.second * weight;
        sum[4] += pixel.r * second, sum[5] += pixel.g * second, sum[6] += pixel.b * second,
            sum[7] += pixel.a * second;
    }
}

void Reduction::means(const std::uint32_t* sums, Color* row) const {
    // The weights under a held pixel add up to exactly this, so a mean cannot pass 255; half of it
    // is added to round to the nearest.
    const std::uint64_t parts = std::uint64_t{static_cast<unsigned>(columns_.source())} * rows_.source();
    const auto mean = [parts](std::uint32_t total) {
        return static_cast<std::uint8_t>((total + parts / 2) / parts);
    };
    for (int x = 0; x < width(); ++x) {
        const std::uint32_t* sum = &sums[x * kChannels];
        row[x] = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
    }
}

RowReduction::RowReduction(int width, int height, int keptSide) : Reduction(width, height, keptSide) {
    if (!reduces()) return;
    sourceRow_.resize(width);
    const std::size_t sums = static_cast<std::size_t>(this->width()) * kChannels;
    rowSums_.resize(sums);
    current_.resize(sums);
    following_.resize(sums);
}

// The picture's row being read, and the sums of it, of the held row being made and of the next.
std::size_t RowReduction::bytesFor(const Reduction& sides) {
    constexpr int kRowsOfSums = 3;
    if (!sides.reduces()) return 0;
    return sides.axesBytes() + sides.sourceWidth() * sizeof(Color) +
           static_cast<std::size_t>(sides.width()) * kRowsOfSums * kChannels * sizeof(std::uint32_t);
}

// Each call reads just the source rows that begin in the held row being made. When a read fails,
// no row is given out.
bool RowReduction::next(Color* row, const std::function<bool(Color*)>& readRow) {
    if (!reduces()) {
        if (!readRow(row)) return false;
        multiplyByAlpha(row, width());
        return true;
    }
    for (; sourceRows_ < rows_.source() && rows_[sourceRows_].held == heldRows_; ++sourceRows_) {
        if (!readRow(sourceRow_.data())) return false;
        multiplyByAlpha(sourceRow_.data(), sourceRow_.size());
        std::ranges::fill(rowSums_, 0);
        // Summed across with a weight of 1, so that the columns are walked once even when the row
        // is split between two held rows below.
        add(rowSums_.data(), sourceRow_.data(), 0, 1, columns_.source(), 1);
        const Axis::Share& share = rows_[sourceRows_];
        for (std::size_t i = 0; i < rowSums_.size(); ++i) {
            current_[i] += rowSums_[i] * share.first;
            following_[i] += rowSums_[i] * share.second;
        }
    }
    means(current_.data(), row);
    // What the last source row left for the next held row becomes its starting sum; the other
    // buffer must be cleared, as it still holds the sums just given out.
    current_.swap(following_);
    std::ranges::fill(following_, 0);
    ++heldRows_;
    return true;
}

WholeReduction::WholeReduction(int width, int height, int keptSide) : Reduction(width, height, keptSide) {
    if (reduces())
        sums_.resize(heldPixels() * kChannels);
    else
        pixels_.resize(heldPixels());
}

// Has to agree with what the constructor reserves: sums when reducing, else plain pixels.
std::size_t WholeReduction::bytesFor(const Reduction& sides) {
    return sides.axesBytes() +
           sides.heldPixels() * (sides.reduces() ? kChannels * sizeof(std::uint32_t) : sizeof(Color));
}

// Changes the caller's pixels. Each source pixel must be added once, in whatever order, before
// row() is asked for, as the means divide by the whole area.
void WholeReduction::add(int y, int firstX, int stepX, Color* pixels, int count) {
    multiplyByAlpha(pixels, count);
    if (!reduces()) {
        Color* held = &pixels_[static_cast<std::size_t>(y) * width()];
        for (int i = 0, x = firstX; i < count; ++i, x += stepX) held[x] = pixels[i];
        return;
    }
    const Axis::Share& share = rows_[y];
    const auto sumsOf = [this](int heldY) {
        return &sums_[static_cast<std::size_t>(heldY) * width() * kChannels];
    };
    Reduction::add(sumsOf(share.held), pixels, firstX, stepX, count, share.first);
    // The last source row has no second share, so the row after the last held one is not touched.
    if (share.second > 0) Reduction::add(sumsOf(share.held + 1), pixels, firstX, stepX, count, share.second);
}

void WholeReduction::row(int heldY, Color* row) const {
    if (!reduces()) {
        std::ranges::copy_n(&pixels_[static_cast<std::size_t>(heldY) * width()], width(), row);
        return;
    }
    means(&sums_[static_cast<std::size_t>(heldY) * width() * kChannels], row);
}

}  // namespace platform
