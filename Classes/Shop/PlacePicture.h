#pragma once

#include <string>

#include "Platform/Render/Sprite.h"

// Adds a picture to the parent, in place of an earlier child of that name. Servers choose many of these
// pictures by id, so one that does not exist is quietly left out: the result is then null.
platform::Sprite* placePicture(platform::Node* parent, const std::string& picture, platform::Vec2 position,
                               const std::string& name = {}, int z = 0);
