/*
 * Fills a layer with a single quad of its current size, in the colour it has when it is drawn.
 */
#include "Platform/Render/ColorLayer.h"

#include "Platform/Render/Renderer.h"

namespace platform {

ColorLayer::ColorLayer(Color fill) {
    setColor({fill.r, fill.g, fill.b});
    setOpacity(fill.a);
}

void ColorLayer::draw(Renderer& renderer, const DrawState& state) {
    const Quad quad = makeQuad({{}, size()});
    renderer.draw({}, {&quad, 1}, state, color());
}

}  // namespace platform
