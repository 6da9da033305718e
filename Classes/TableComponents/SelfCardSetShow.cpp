/*
 * Shows up to two cards that rise from below a clipping window and come to rest fanned. A card is
 * first placed at its resting spot with opacity 0, then slid in from below, and later sunk or
 * removed at once. These steps find a card by its tag, so the window's children are the only
 * record of which cards exist, and sliding in a card that was not placed does nothing.
 */
#include "Classes/TableComponents/SelfCardSetShow.h"

#include <array>

#include "Classes/TableComponents/Card.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Widgets/Panel.h"

using namespace platform;

namespace {

struct RestPlace {
    int tag;
    Vec2 position;
    float rotation;
};

// The index of an entry is also the card's drawing order, so the second card lies over the first.
constexpr std::array<RestPlace, 2> kRestPlaces{{{1000, {68.5f, 23}, -11}, {1001, {116, 20.5f}, 6}}};

constexpr int kWindowTag = 500;
constexpr Size kWindowSize{180, 150};
// One window height down: a slide starts at the centre (90, 75) moved to (90, -75).
constexpr Vec2 kOutOfSight{0, -kWindowSize.height};

constexpr float kRiseTime = 0.25f;
constexpr float kSinkTime = 1.0f / 6;

}  // namespace

SelfCardSetShow::SelfCardSetShow() {
    setCascadeOpacity(true);
    const auto window = make<Panel>();
    window->setSize(kWindowSize);
    window->setAnchor(kAnchorBottom);
    window->setClipsChildren(true);
    addChild(window, 0, kWindowTag);
    window_ = window;
}

void SelfCardSetShow::place(int index, Card_Data data) {
    const auto card = Card::createByType(data.suit, data.point, _Card_Type_::Large, true);
    // An earlier card in this place stays when no new one could be made.
    if (!card) return;
    const RestPlace& rest = kRestPlaces[index];
    card->setPosition(rest.position);
    card->setRotation(rest.rotation);
    card->setOpacity(0);
    window_->removeChildByTag(rest.tag);
    window_->addChild(card, index, rest.tag);
}

void SelfCardSetShow::slideIn(int index, float delay) {
    const RestPlace& rest = kRestPlaces[index];
    Node* card = window_->childByTag(rest.tag);
    if (!card) return;
    // Cancels a sink still under way, whose last step would remove the card.
    card->stopAllActions();
    card->setPosition(kWindowSize.center() + kOutOfSight);
    card->setOpacity(0);
    card->setRotation(0);
    const auto rise = act::together({act::moveTo(kRiseTime, rest.position),
                                     act::rotateTo(kRiseTime, rest.rotation), act::fadeIn(kRiseTime)});
    card->runAction(act::sequence({act::delay(delay), rise}));
}

void SelfCardSetShow::HideCard() {
    for (const RestPlace& rest : kRestPlaces) {
        Node* card = window_->childByTag(rest.tag);
        if (!card) continue;
        const auto sink = act::together({act::fadeOut(kSinkTime), act::rotateTo(kSinkTime, 0),
                                         act::moveTo(kSinkTime, rest.position + kOutOfSight)});
        // Without this a rise that is running or still waiting for its delay would pull against
        // the sink.
        card->stopAllActions();
        card->runAction(act::sequence({sink, act::removeSelf()}));
    }
}

void SelfCardSetShow::ReleaseAllCard() {
    window_->removeAllChildren();
}

int SelfCardSetShow::getIsShow() const {
    return static_cast<int>(window_->children().size());
}
