#pragma once

#include "Platform/Render/Sprite.h"

// A picture fitted into the round mask of 192 points, centred on the node's origin.
class RoundTexture : public platform::Node {
public:
    // Null when the file is missing or no picture. A file from outside that turns out no picture once it is
    // read shows the resource `insteadFile`.
    static platform::Ref<RoundTexture> create(const std::string& file, const std::string& insteadFile = {}) {
        return platform::makeAndInit<RoundTexture>(file, insteadFile);
    }
    bool init(const std::string& file, const std::string& insteadFile);

    void setGray(bool gray);
    void updateSprite() {}  // the picture is masked once, when it is loaded

private:
    platform::Ref<platform::Sprite> picture_;
};
