#pragma once

#include "Platform/Scene/Scene.h"

namespace platform {

// A layer filled with its colour. The alpha of the colour that it is made with becomes its opacity.
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color fill = kBlack);

protected:
    void draw(Renderer& renderer, const DrawState& state) override;
};

}  // namespace platform
