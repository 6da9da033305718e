/*
 * Makes cards through a maker that must be set before addTo(), and adds them hidden, since open()
 * passes over a visible card.
 */
#include "Classes/Public/Screen/PlayerCard.h"

using namespace platform;

namespace {

PlayerCard::Maker& cardMaker() {
    // Allocated once and never freed, so it outlasts static destruction.
    static auto& maker = *new PlayerCard::Maker;
    return maker;
}

}  // namespace

void PlayerCard::setMaker(Maker maker) {
    cardMaker() = std::move(maker);
}

PlayerCard* PlayerCard::addTo(Node* screen, SceneId parentId) {
    const Ref<Node> node = cardMaker() ? cardMaker()() : nullptr;
    auto* card = dynamic_cast<PlayerCard*>(node.get());
    if (!card) return nullptr;
    node->setVisible(false);
    card->setmParentID(parentId);
    screen->addChild(node);
    return card;
}

void PlayerCard::open(int playerId, Page page) {
    if (node().isVisible()) return;
    node().setVisible(true);
    ShowLayer(playerId, page);
}
