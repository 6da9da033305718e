/*
 * Finds the layers of screens, posts messages to them through the engine's message system, and
 * shows the tips for socket errors. A lookup may give null, and both post functions ignore a null
 * receiver, so a lookup's result can be passed on unchecked.
 */
#include "Classes/Client/Wire/Results.h"

#include "Classes/Engine/Tips.h"
#include "Platform/Net/WebSocket.h"

namespace results {

platform::Node* layerOf(SceneId screen) {
    return screens().GetSceneLayerByID(screen);
}

platform::Node* runningLayer() {
    return screens().GetRunSceneLayerByID();
}

bool tableOrLoadingRuns() {
    return isRunningScreen(SceneId::HoldemTable) || isRunningScreen(SceneId::Loading);
}

bool tableIsPokDeng() {
    return screens().getm_iGameType() == GameType::PokDeng;
}

void post(platform::Node* receiver, LocalMsgType id, MessagePayload data) {
    if (receiver) engine::MsgSystem::getInstance()->SendMsg(receiver, id, data);
}

void postLater(platform::Node* receiver, LocalMsgType id, int delayMs) {
    // Without a delay the message goes out through post(), with an empty payload.
    if (delayMs <= 0) return post(receiver, id);
    if (receiver) engine::MsgSystem::getInstance()->SendMsgAfter(delayMs, receiver, id);
}

void showNetworkError(int code, std::function<void()> reconnect) {
    using enum platform::WebSocket::Error;
    const auto error = static_cast<platform::WebSocket::Error>(code);
    if (error != ConnectionFailure) {
        return tips().CallTips(TipsBoxType::Ok, error == TimeOut ? "network timeout" : "unknown error", "");
    }
    // An empty function counts as false, so without one the box offers no choice.
    tips().CallTips(reconnect ? TipsBoxType::YesNo : TipsBoxType::Ok, "network connect fail", "", reconnect);
}

}  // namespace results
