/*
 * Changes scenes by drawing the running one into a texture and laying that still over the next
 * scene, inside a curtain node that is the next scene's child. withTransition builds both and runs
 * on the curtain the action that withdraw chooses, then removes the curtain. Only the next scene
 * is live during the change.
 */
#include "Platform/Render/Transition.h"

#include <limits>

#include "Platform/Actions/Actions.h"
#include "Platform/Render/RadialProgress.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Scene/Stage.h"

namespace platform {
namespace {

// Holds the still above or beside the new scene and takes all touches until the change is over.
class Curtain : public Node {
public:
    Curtain() {
        setTouchListener({.began = [](const Touch&) { return TouchClaim::Swallow; }});
    }

private:
    bool swallowsTouchAt(Vec2 /*worldPoint*/) const override { return true; }
    // If the scene leaves the stage midway, it must not keep its displaced position or a
    // half-withdrawn curtain.
    void onExit() override {
        parent()->setPosition({});
        removeFromParent();
    }
};

Vec2 entryPoint(Transition transition) {
    const auto [width, height] = visibleSize();
    switch (transition) {
        case Transition::MoveInFromLeft: return {-width, 0};
        case Transition::MoveInFromRight: return {width, 0};
        case Transition::SlideInFromTop: return {0, height};
        case Transition::SlideInFromBottom: return {0, -height};
        default: return {};
    }
}

ActionRef withdraw(Transition transition, float seconds, Scene* next, const Picture& picture, Node* curtain) {
    if (transition == Transition::RadialWipe) {
        const auto wipe = RadialProgress::create(picture);
        wipe->setPosition(visibleSize().center());
        curtain->addChild(wipe);
        wipe->setPercent(100);
        return act::animate(seconds, [wipe](Node&, float t) { wipe->setPercent(100 * (1 - t)); });
    }
    const auto still = Sprite::create(picture);
    still->setAnchor(kAnchorBottomLeft);
    curtain->addChild(still);
    // The fade acts on the curtain, so the still has to take over its opacity.
    curtain->setCascadeOpacity(true);
    if (transition == Transition::CrossFade) return act::fadeOut(seconds);
    if (transition == Transition::PageTurn)
        return act::eased(ease::sineIn, act::rotate3DBy(seconds, {0, 90, 0}));

    // A scene that slides in pushes the still along; one that moves in covers it where it stands.
    const Vec2 entry = entryPoint(transition);
    // Sideways entries cover, so the still goes beneath the scene's other children.
    const bool covers = entry.y == 0;
    if (covers) curtain->setZ(std::numeric_limits<int>::min());
    next->setPosition(entry);
    // The curtain moves with its parent, hence the negated positions. With an entry of (0, 640) at
    // t = 0.25 the scene is at 480 and the still at 480 - 640 = -160, pushed along; when covering,
    // the two cancel out to 0.
    return act::eased(ease::out(2), act::animate(seconds, [=](Node& holder, float t) {
                          holder.parent()->setPosition(entry * (1 - t));
                          holder.setPosition(-(covers ? holder.parent()->position() : entry));
                      }));
}

}  // namespace

Scene* withTransition(Transition transition, float seconds, Scene* next) {
    Scene* current = Stage::get().runningScene();
    if (!current || current == next) return next;
    // With a surface open this draws at once, so later changes to the old scene do not reach the
    // still.
    const Picture still = Picture::whole(make<Texture>(visibleSize(), std::vector<Ref<Node>>{current}));
    const auto curtain = make<Curtain>();
    next->addChild(curtain, std::numeric_limits<int>::max());
    curtain->runAction(
        act::sequence({withdraw(transition, seconds, next, still, curtain), act::removeSelf()}));
    return next;
}

}  // namespace platform
