#pragma once

#include "Platform/Scene/Node.h"

namespace platform {

// A node that starts as large as the visible area. It scales and turns about its centre, yet its position is
// that of its lower left corner, so that a layer at (0, 0) covers the screen.
class Layer : public Node {
public:
    Layer();
};

// The root of a screen.
class Scene : public Layer {
public:
    // The view is flat: the camera looks straight down on the centre from very far away.
    Vec3 cameraPosition() const;
};

}  // namespace platform
