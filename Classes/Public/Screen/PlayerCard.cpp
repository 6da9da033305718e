#include "Classes/Public/Screen/PlayerCard.h"

using namespace platform;

namespace {

PlayerCard::Maker& cardMaker() {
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

void PlayerCard::forward(const localMessage& message) {
    if (!node().isVisible()) return;
    switch (message.m_nMsgType) {
        case NET_SUC_PLAYER_INFO:
        case NET_SUC_FRIEND_ADD: SelectHandle(message.payload); break;
        case NET_ERR_GAME: SelectHandle({}); break;
        case NET_SUC_FRIEND_DELETE:
            SelectHandle({});
            if (message.flag()) updateInfoUI(false, true);
            break;
        case NET_SUC_PHOTO_PAGE:
        case NET_SUC_PHOTO_COMMENT: UpdateShowOpenph(message.payload); break;
        case NET_ERR_UNKNOWN:
            if (getmIsShow()) unMaskPhotoViewer();
            break;
        default: break;
    }
}
