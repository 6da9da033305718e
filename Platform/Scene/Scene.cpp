/*
 * Sizes a new layer to the visible area of that moment and places a scene's camera over its
 * middle.
 */
#include "Platform/Scene/Scene.h"

#include "Platform/Scene/Stage.h"

namespace platform {

Layer::Layer() {
    positionByCorner();
    setAnchor(kAnchorCenter);
    setSize(visibleSize());
}

Vec3 Scene::cameraPosition() const {
    constexpr float kHeight = 1e8f;
    return {size().width / 2, size().height / 2, kHeight};
}

}  // namespace platform
