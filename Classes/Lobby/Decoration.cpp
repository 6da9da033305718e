/*
 * Adds moving decoration to screens: drifting suits, star particles, twinkling pictures and a
 * ticker text. The helpers work independently on the node or layout they are given, and the first
 * three do without their effect if its resource can't be loaded.
 */
#include "Classes/Lobby/Decoration.h"

#include "Classes/Public/Tools/CardFalshPanel.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Render/Particles.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

void addDriftingSuits(Node* backdrop) {
    const auto suits = CardFalshPanel::create();
    if (!suits) return;
    suits->setAnchor(kAnchorCenter);
    suits->setPosition(backdrop->size().center());
    backdrop->addChild(suits);
}

void addStars(Node* backdrop) {
    struct Drift {
        const char* name;
        float shareOfWidth;
        float turn;  // degrees about the vertical axis
    };
    // The half turn mirrors the left-hand effect, so that one particle file serves both sides.
    constexpr Drift kDrifts[]{{"Particlenode1", 0.28f, 180}, {"Particlenode2", 0.72f, 0}};
    constexpr int kStarsZ = 10;

    for (const Drift& drift : kDrifts) {
        const auto stars = Particles::create("Particle/x_xingxing_you.plist");
        if (!stars) return;
        stars->setPosition({drift.shareOfWidth * backdrop->size().width, backdrop->size().height / 2});
        stars->setRotation3D({0, drift.turn, 0});
        backdrop->addChild(stars, kStarsZ, drift.name);
    }
}

Ref<Layout> loadTwinkles(const std::string& file) {
    Ref<Layout> animation = loadLayout(file);
    if (!animation) return nullptr;
    for (Node* child : animation->children()) {
        // Only direct children are reached; sprites nested deeper keep their blend.
        if (auto* picture = dynamic_cast<Sprite*>(child)) picture->setBlend(Blend::Additive);
    }
    return animation;
}

void runTicker(Node* tickerLayout, const std::string& text, std::function<void()> atEnd) {
    auto* label = tickerLayout->find<Text>("txt_Msg");
    // Ends an earlier run, which would otherwise keep moving the label and call its own atEnd.
    label->stopAllActions();
    label->setText(text);

    // Measured after setText, since the way depends on the new text.
    const float width = label->size().width;
    const float way = visibleSize().width + width;
    // One unit per frame, so longer texts take longer but move at the same speed.
    const auto seconds = static_cast<float>(way * Stage::get().frameInterval());
    // With a visible width of 1280 and a text of 320 the way is 1600, and the label's position
    // runs from 1440 to -160. If its anchor is centred, it starts just beyond the right edge and
    // ends just beyond the left.
    label->setPositionX(way - width / 2);
    label->runAction(act::sequence({act::moveBy(seconds, {-way, 0}), act::call(std::move(atEnd))}));
}
