#include "Classes/Public/Tips/LoadingRound.h"

#include "Platform/Actions/Actions.h"
#include "Platform/Render/Sprite.h"

using namespace platform;

namespace {

struct Ring {
    const char* picture;
    int z;
    float secondsATurn;
};

// A ring's tag is its index.
constexpr Ring kRings[] = {
    {"Public/Public_Loading_1.png", 2, 1.2f},
    {"Public/Public_Loading_2.png", 1, 0.9f},
    {"Public/Public_Loading_3.png", 0, 0.6f},
};
constexpr int kAboveEverything = 9999;

}  // namespace

bool LoadingRound::init() {
    setCascadeOpacity(true);
    return addRings();
}

bool LoadingRound::addRings() {
    int tag = 0;
    for (const Ring& ring : kRings) {
        const auto sprite = Sprite::create(ring.picture);
        if (!sprite) return false;
        sprite->runAction(act::forever(act::rotateBy(ring.secondsATurn, 360)));
        addChild(sprite, ring.z, tag++);
    }
    return true;
}

void LoadingRound::onEnter() {
    if (children().empty()) addRings();
    setZ(kAboveEverything);
}

void LoadingRound::onExit() {
    removeAllChildren();
}
