#pragma once

#include "Platform/Render/Material.h"
#include "Platform/Render/Picture.h"
#include "Platform/Scene/Node.h"

namespace platform {

// A picture, anchored at its centre. It takes the picture's size; given another, it stretches, in nine slices
// if the picture has insets. Without a picture it draws nothing.
class Sprite : public Node {
public:
    // A sheet frame or a file, as for Picture::named(). Null when it is missing.
    static Ref<Sprite> create(const std::string& pictureName);
    static Ref<Sprite> create(const Picture& picture);
    // A plain rectangle.
    static Ref<Sprite> create(Size size, Color color);
    Sprite();

    const Picture& picture() const { return picture_; }
    const std::string& pictureName() const { return pictureName_; }
    void setPicture(const Picture& picture);
    // False, with nothing changed, when it is missing. An empty name takes the picture away.
    bool setPicture(const std::string& name);
    // Shows only a part of the picture, in points from its top left corner, and takes that part's size.
    void crop(const Rect& part);

    bool isFlippedX() const { return flippedX_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedY() const { return flippedY_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    Blend blend() const { return blend_; }
    void setBlend(Blend blend) { blend_ = blend; }
    Shader* shader() const { return shader_; }
    void setShader(Shader* shader) { shader_ = shader; }  // null: the standard one

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Picture picture_;
    std::string pictureName_;
    Rect shownArea_;
    bool isPlain_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
    Blend blend_ = Blend::Normal;
    Shader* shader_ = nullptr;
};

}  // namespace platform
