/*
 * Cuts an image to the shape of a mask. The result has the mask's size; the image is scaled to fit
 * inside it whole and centred, and each pixel is multiplied by the mask's alpha.
 */
#include <array>

#include "Platform/Render/Image.h"
#include "Platform/Render/Reduction.h"

namespace platform {
namespace {

// The mean of the pixels under a rectangle, each weighted by how much of it is covered.
Color meanUnder(const Image& image, Vec2 corner, float side) {
    // The length that a pixel shares with the span along one axis: a span from 1.5 with side 2
    // covers pixels 1, 2 and 3 by 0.5, 1 and 0.5.
    const auto cover = [side](int pixel, float start) {
        return std::min(pixel + 1.0f, start + side) - std::max<float>(pixel, start);
    };
    std::array<float, 4> sum{};
    for (int y = std::max(static_cast<int>(corner.y), 0); y < image.height && y < corner.y + side; ++y) {
        for (int x = std::max(static_cast<int>(corner.x), 0); x < image.width && x < corner.x + side; ++x) {
            const Color pixel = image.at(x, y);
            // The divisor is the full square, so parts outside the image count as transparent.
            const float weight = cover(x, corner.x) * cover(y, corner.y) / (side * side);
            sum = {sum[0] + pixel.r * weight, sum[1] + pixel.g * weight, sum[2] + pixel.b * weight,
                   sum[3] + pixel.a * weight};
        }
    }
    const auto channel = [&](int i) {
        return static_cast<std::uint8_t>(std::clamp(sum[i] + 0.5f, 0.0f, 255.0f));
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

}  // namespace

Image Image::maskedBy(const Image& mask) const {
    // The larger ratio wins: an image of 200 by 100 under a mask of 50 by 50 gives 4, and empty
    // bands above and below.
    const float step =
        std::max(size().width / mask.width, size().height / mask.height);  // our pixels a mask pixel
    const Vec2 origin = (size() - mask.size() * step).center();
    Image result(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const int alpha = mask.at(x, y).a;
            if (alpha == 0) continue;
            const Color pixel =
                size() == mask.size() ? at(x, y) : meanUnder(*this, origin + Vec2{x * step, y * step}, step);
            // Colour shrinks along with alpha, as colours multiplied by their alpha need.
            result.at(x, y) = {scaled(pixel.r, alpha), scaled(pixel.g, alpha), scaled(pixel.b, alpha),
                               scaled(pixel.a, alpha)};
        }
    }
    return result;
}

}  // namespace platform
