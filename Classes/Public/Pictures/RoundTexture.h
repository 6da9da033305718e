#pragma once

#include "Platform/Render/Sprite.h"

// A picture fitted into the round mask of 192 points, centred on the node's origin.
class RoundTexture : public platform::Node {
public:
    // Null when the file is missing or no picture.
    static platform::Ref<RoundTexture> create(const std::string& file) {
        return platform::makeAndInit<RoundTexture>(file);
    }
    bool init(const std::string& file);

    void setGray(bool gray);
    void updateSprite() {}  // the picture is masked once, when it is loaded

private:
    platform::Ref<platform::Sprite> picture_;
};
