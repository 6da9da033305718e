#pragma once

#include <string>

#include "Platform/Base/Geometry.h"

namespace platform {

class Texture;

enum class Blend {
    Normal,
    Additive,
    Replace,           // source one, destination zero
    MaskedByTarget,    // source times the destination's alpha, destination zero
    AddedWhereOpaque,  // source times the destination's alpha, destination one
};

// A fragment shader over the standard vertex shader. Its source sees `uniform sampler2D picture`,
// `varying vec2 uv` and `varying vec4 tint`; all colours are multiplied by their alpha.
class Shader {
public:
    // One a file, kept for good. Null when the resource is missing.
    static Shader* fromFile(const std::string& file);
    static Shader* standard();
    static Shader* skippingTransparent();

    explicit Shader(std::string fragmentSource) : source_(std::move(fragmentSource)) {}

    // Compiles on first use.
    void use(const Transform& worldToClip);

private:
    std::string source_;
    unsigned program_ = 0;
    int projection_ = -1;
};

struct Material {
    Texture* texture = nullptr;  // null: plain colour
    Blend blend = Blend::Normal;
    Shader* shader = nullptr;  // null: the standard one

    bool operator==(const Material&) const = default;
};

struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

}  // namespace platform
