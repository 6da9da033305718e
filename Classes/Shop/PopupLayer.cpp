/*
 * Opens pop-ups on the running screen and keeps them on the message bus from onEnter to onExit. An
 * existing pop-up is shown again by showOrAdd, while a new one opens through onEnter once it is
 * added to the screen.
 */
#include "Classes/Shop/PopupLayer.h"

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/PopupMotion.h"
#include "Platform/Actions/Actions.h"

using namespace platform;

namespace {

constexpr int kPopupZ = 100;
constexpr float kSnapTime = 0.1f;

}  // namespace

PopupLayer* PopupLayer::showOrAdd(Tag tag, Ref<PopupLayer> (*create)()) {
    Node* screen = screens().GetRunSceneLayerByID();
    if (!screen) return nullptr;
    if (auto* popup = screen->childByTag<PopupLayer>(tag)) {
        popup->ShowLayer();
        return popup;
    }
    const Ref<PopupLayer> popup = create();
    if (popup) screen->addChild(popup, kPopupZ, tag);
    return popup;
}

void PopupLayer::snapShut(Node* shade, Node* box, std::function<void()> closed) {
    shade->stopAllActions();
    shade->runAction(act::sequence({act::fadeOut(kSpringTime), act::call(std::move(closed))}));
    box->stopAllActions();
    // The box scales for 0.1 s and fades for the rest of kSpringTime, so it ends together with the
    // shade, whose sequence then calls closed.
    box->runAction(act::sequence({act::eased(ease::backOut, act::scaleTo(kSnapTime, kSpringScale)),
                                  act::fadeOut(kSpringTime - kSnapTime)}));
    fadeOutBusy(this, kSnapTime);
}

void PopupLayer::takeReplies() {
    ClientProtocol::getInstance()->RegisterRunMsgReceiverObj(this);
}

void PopupLayer::onEnter() {
    engine::MsgSystem::getInstance()->Register(this, &PopupLayer::HandleMsg);
    ShowLayer();
}

void PopupLayer::onExit() {
    engine::MsgSystem::getInstance()->Clear(this);
}
