/*
 * Drawing helpers for the screens: shaders, a sprite drawn into a texture, a rotation matrix, and
 * a mask panel that is found again by its tag on the running screen's layer.
 */
#include <cmath>

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Panel.h"

using namespace platform;

namespace localTools {
namespace {

constexpr int kEditMaskTag = 9000;  // also its z

}  // namespace

Shader* createGLPorgramState(const std::string& fragmentShaderFile) {
    return Shader::fromFile(fragmentShaderFile);
}

Shader* greyShader() {
    return createGLPorgramState("Shaders/example_greyScale.fsh");
}

Ref<Texture> createRoundTexture(Sprite* sprite, int width, int height) {
    if (!sprite || width <= 0 || height <= 0) return nullptr;
    const Size size{static_cast<float>(width), static_cast<float>(height)};
    // Moves the caller's sprite itself, so that it is drawn in the middle of the texture.
    sprite->setPosition(size.center());
    return make<Texture>(size, std::vector<Ref<Node>>{sprite});
}

Matrix RotateArbitraryLine(Vec3 a, Vec3 b, float radians) {
    // `a` and `b` must differ: their distance is the divisor that gives the axis length 1, which
    // the formula below relies on.
    const Vec3 axis = (b - a) * (1 / (b - a).length());
    // Rodrigues' formula, for a rotation about an axis through the origin.
    const auto turn = [&](Vec3 v) {
        return v * std::cos(radians) + axis.cross(v) * std::sin(radians) +
               axis * (axis.dot(v) * (1 - std::cos(radians)));
    };
    // The turned unit vectors are the matrix columns. The shift keeps the line in place: with a =
    // (1,0,0), b = (1,0,1) and a quarter turn, turn(a) is (0,1,0) and the shift (1,-1,0), so `a`
    // lands on itself.
    const Vec3 x = turn({1, 0, 0}), y = turn({0, 1, 0}), z = turn({0, 0, 1}), shift = a - turn(a);
    return {{{x.x, y.x, z.x, shift.x}, {x.y, y.y, z.y, shift.y}, {x.z, y.z, z.z, shift.z}, {0, 0, 0, 1}}};
}

void CallEideBoxMaskLayer() {
    Node* layer = screens().GetRunSceneLayerByID();
    // The tag keeps a second call from stacking another mask.
    if (!layer || layer->childByTag(kEditMaskTag)) return;
    const auto mask = make<Panel>();
    mask->setSize(visibleSize());
    mask->onTap([] { log("localTools:: CallEideBoxMaskLayer touch mask"); });
    layer->addChild(mask, kEditMaskTag, kEditMaskTag);
}

void RemoveEideBoxMaskLayer() {
    constexpr float kDelay = 0.5f;
    Node* layer = screens().GetRunSceneLayerByID();
    if (Node* mask = layer ? layer->childByTag(kEditMaskTag) : nullptr) {
        // The mask stays on the layer, and is still found by its tag, until the delay has passed.
        mask->runAction(act::sequence({act::delay(kDelay), act::removeSelf()}));
    }
}

}  // namespace localTools
