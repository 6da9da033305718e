/*
 * Shows a picture masked at loading as a single child sprite, which fades with this node. setGray
 * swaps that sprite's shader and needs an init that succeeded.
 */
#include "Classes/Public/Pictures/RoundTexture.h"

#include "Classes/Engine/Tools/localTools.h"

using namespace platform;

bool RoundTexture::init(const std::string& file, const std::string& insteadFile) {
    setCascadeOpacity(true);
    picture_ = Sprite::create(Picture::whole(textures::loadMasked(file, "Default/Mask192.png", insteadFile)));
    if (picture_) addChild(picture_, 0, "RenderTexture");
    return picture_ != nullptr;
}

void RoundTexture::setGray(bool gray) {
    picture_->setShader(gray ? localTools::greyShader() : nullptr);
}
