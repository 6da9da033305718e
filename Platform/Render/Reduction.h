#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/Base/Geometry.h"

namespace platform {

// A channel times a factor out of 255, rounded: a colour under an alpha, an ink or a mask.
inline std::uint8_t scaled(int channel, int factor) {
    return static_cast<std::uint8_t>((channel * factor + 127) / 255);
}

void multiplyByAlpha(Color* pixels, std::size_t count);

// How the pixels of one side of the picture fall into the held ones. Measured in parts of which a pixel of
// the picture has as many as the side holds and a held pixel as many as the picture has, each pixel of the
// picture gives its parts to the held pixel in which it starts and the rest to the next one.
class Axis {
public:
    struct Share {
        int held;
        std::uint32_t first;
        std::uint32_t second;  // 0 when the pixel lies within one held pixel
    };

    Axis(int source, int held);
    int source() const { return source_; }
    int held() const { return held_; }
    const Share& operator[](int pixel) const { return shares_[pixel]; }
    std::size_t bytes() const { return shares_.size() * sizeof(Share); }

private:
    int source_;
    int held_;
    std::vector<Share> shares_;
};

// A picture reduced so that its longer side is the kept side, and the other in proportion: each pixel held is
// the mean of the part of the picture under it, each pixel of the picture weighted by how much of it is
// covered, taken once the colours are multiplied by alpha. A picture no longer than the kept side, or any
// picture when the kept side is 0, is held as it is.
class Reduction {
public:
    Reduction(int width, int height, int keptSide);  // of the picture
    int width() const { return columns_.held(); }
    int height() const { return rows_.held(); }
    bool reduces() const { return width() != columns_.source() || height() != rows_.source(); }
    int sourceWidth() const { return columns_.source(); }
    std::size_t heldPixels() const { return static_cast<std::size_t>(width()) * height(); }
    // What the shares of both sides take, in bytes.
    std::size_t axesBytes() const { return columns_.bytes() + rows_.bytes(); }

protected:
    static constexpr int kChannels = 4;

    // Adds count pixels of a row of the picture, from column firstX on, every stepX, to a held row's sums,
    // each by its parts along the row times weight.
    void add(std::uint32_t* sums, const Color* pixels, int firstX, int stepX, int count,
             std::uint32_t weight) const;
    void means(const std::uint32_t* sums, Color* row) const;

    Axis columns_;
    Axis rows_;
};

// Rows of the picture that come in order, top first.
class RowReduction : public Reduction {
public:
    RowReduction(int width, int height, int keptSide);
    // What one holds beside the held rows, in bytes.
    static std::size_t bytesFor(const Reduction& sides);
    // The next held row, from the rows of the picture under it, which readRow gives; false when one of them
    // cannot be read.
    bool next(Color* row, const std::function<bool(Color*)>& readRow);

private:
    int heldRows_ = 0;
    int sourceRows_ = 0;
    std::vector<Color> sourceRow_;
    std::vector<std::uint32_t> rowSums_;    // of the source row being read
    std::vector<std::uint32_t> current_;    // of the held row being made
    std::vector<std::uint32_t> following_;  // of the one after it, which a source row may share
};

// Pixels that come in any order, as the passes of an interlaced PNG give them, summed for the whole held
// picture at once, or kept as they come when it is held as it is.
class WholeReduction : public Reduction {
public:
    WholeReduction(int width, int height, int keptSide);
    static std::size_t bytesFor(const Reduction& sides);
    // count pixels of row y of the picture, from column firstX on, every stepX.
    void add(int y, int firstX, int stepX, Color* pixels, int count);
    void row(int heldY, Color* row) const;

private:
    std::vector<std::uint32_t> sums_;
    std::vector<Color> pixels_;
};

}  // namespace platform
