/*
 * Clears the named child before checking the picture, so a missing picture leaves that name
 * vacant; a call without a name replaces nothing.
 */
#include "Classes/Shop/PlacePicture.h"

using namespace platform;

Sprite* placePicture(Node* parent, const std::string& picture, Vec2 position, const std::string& name,
                     int z) {
    if (!name.empty()) parent->removeChildByName(name);
    const auto sprite = Picture::exists(picture) ? Sprite::create(picture) : nullptr;
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, z, name);
    return sprite;
}
