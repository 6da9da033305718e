/*
 * Draws a picture or a plain rectangle as one quad or as up to nine slices. Setting or cropping a
 * picture stores the shown part of its texture and resizes the node; draw() compares that size
 * with the picture's own to decide on slicing, then hands the quads to the renderer with any flip
 * put into the transform.
 */
#include "Platform/Render/Sprite.h"

#include <algorithm>

#include "Platform/Render/Renderer.h"

namespace platform {
namespace {

// Where the slices of one axis begin and end, on screen and in the texture.
struct Cuts {
    std::array<float, 4> place;
    std::array<float, 4> texel;
};

// The outer slices keep their size in points and the middle one stretches. Length 100, natural 60,
// first 10, last 20 and texels 0 to 0.6 give places 0, 10, 80, 100 and texels 0, 0.1, 0.4, 0.6. At
// length 15 the outer slices shrink by half, to 0, 5, 5, 15, and the middle vanishes.
Cuts cut(float length, float natural, float first, float last, float texelFrom, float texelTo) {
    const float squeeze = first + last > length ? length / (first + last) : 1;
    const float texelsAPoint = (texelTo - texelFrom) / natural;
    return {{0, first * squeeze, length - last * squeeze, length},
            {texelFrom, texelFrom + first * texelsAPoint, texelTo - last * texelsAPoint, texelTo}};
}

}  // namespace

Sprite::Sprite() {
    setAnchor(kAnchorCenter);
}

Ref<Sprite> Sprite::create(const std::string& pictureName) {
    const auto sprite = make<Sprite>();
    // An empty name sets successfully but leaves no picture, so both are checked.
    return sprite->setPicture(pictureName) && sprite->picture() ? sprite : nullptr;
}

Ref<Sprite> Sprite::create(const Picture& picture) {
    if (!picture) return nullptr;
    const auto sprite = make<Sprite>();
    sprite->setPicture(picture);
    return sprite;
}

Ref<Sprite> Sprite::create(Size size, Color color) {
    const auto sprite = make<Sprite>();
    sprite->isPlain_ = true;
    sprite->setSize(size);
    sprite->setColor(color);
    return sprite;
}

void Sprite::setPicture(const Picture& picture) {
    picture_ = picture;
    pictureName_.clear();
    shownArea_ = picture.area;
    setSize(picture.size);
}

bool Sprite::setPicture(const std::string& name) {
    const Picture picture = name.empty() ? Picture{} : Picture::named(name);
    if (!picture && !name.empty()) return false;
    // setPicture(picture) clears pictureName_, which `name` may refer to.
    const std::string kept = name;  // it may be our own
    setPicture(picture);
    pictureName_ = kept;
    return true;
}

void Sprite::crop(const Rect& part) {
    if (!picture_) return;
    const Rect& area = picture_.area;
    const Rect inside = part.intersection({{}, picture_.size});
    // Maps points of the picture to its texture area. It starts from the whole area, so a second
    // crop replaces the first instead of narrowing it.
    const Transform toArea{area.size.width / picture_.size.width,   0,           0,
                           area.size.height / picture_.size.height, area.left(), area.bottom()};
    shownArea_ = toArea.apply(inside);
    setSize(inside.size);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    const auto [width, height] = size();
    if (!(picture_ || isPlain_) || width <= 0 || height <= 0) return;
    const Material material{picture_.texture, blend_, shader_};
    // Mirrors within the sprite's own box: at width 40, x = 10 goes to 30.
    const Transform flip{flippedX_ ? -1.0f : 1, 0, 0, flippedY_ ? -1.0f : 1, flippedX_ ? width : 0,
                         flippedY_ ? height : 0};
    const DrawState flipped{state.toWorld * flip, state.opacity};

    std::array<Quad, 9> quads;
    std::size_t count = 0;
    const Insets& insets = picture_.insets;
    // A cropped sprite is never sliced, since the insets measure from the edges of the whole
    // picture.
    if (insets == Insets{} || size() == picture_.size || shownArea_ != picture_.area) {
        quads[count++] = makeQuad({{}, size()}, shownArea_);
    } else {
        const Cuts x =
            cut(width, picture_.size.width, insets.left, insets.right, shownArea_.left(), shownArea_.right());
        // Rows of a texture run downwards, so going up the screen the texels run from top() back
        // to bottom().
        const Cuts y = cut(height, picture_.size.height, insets.bottom, insets.top, shownArea_.top(),
                           shownArea_.bottom());
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const Size slice{x.place[column + 1] - x.place[column], y.place[row + 1] - y.place[row]};
                // A zero inset or a squeezed middle leaves an empty slice, which is skipped.
                if (slice.width <= 0 || slice.height <= 0) continue;
                const Rect area{{x.texel[column], y.texel[row + 1]},
                                {x.texel[column + 1] - x.texel[column], y.texel[row] - y.texel[row + 1]}};
                quads[count++] = makeQuad({{x.place[column], y.place[row]}, slice}, area);
            }
        }
    }
    renderer.draw(material, {quads.data(), count}, flipped, color());
}

}  // namespace platform
