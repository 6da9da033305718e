/*
 * Connects the running game with the code that serves the Java side. connectBridges hands one
 * RunningGame to InitPlatformUtils and routes three Java event codes from the message bus to
 * onBridgeEvent. RunningGame passes events on to the bus and answers questions about position,
 * language, user and room from the game's singletons, read anew on each call.
 */
#include "Classes/GameBridge.h"

#include "Classes/Bridges/BridgedGame.h"
#include "Classes/Bridges/ImagePicker.h"
#include "Classes/Bridges/PlatformUtils.h"
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/ConfigSystem/DBSystem.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Platform/Java/JavaSide.h"

using namespace platform;

namespace {

engine::MsgSystem& bus() {
    return *engine::MsgSystem::getInstance();
}

class RunningGame final : public BridgedGame {
    void sendEvent(int code) override { bus().SendMsg(nullptr, static_cast<LocalMsgType>(code)); }

    void sendToRunningScreen(int message, PickedImage* image) override {
        // Without a running layer the message is dropped, together with its image.
        if (Node* layer = screens().GetRunSceneLayerByID()) {
            bus().SendMsg(layer, static_cast<LocalMsgType>(message),
                          image ? MessagePayload(*image) : MessagePayload());
        }
    }

    Position savedPosition() const override { return {saveData().latitude, saveData().longitude}; }
    int userLanguage() const override { return UserInfo::getInstance()->getLanguage(); }
    void sendAddress(const UserAddr& address) override {
        LandProtocol::getInstance()->sendUpDateAddr(address);
    }

    std::int64_t userId() const override { return UserInfo::getInstance()->getUserId(); }
    std::string userAddress() const override { return UserInfo::getInstance()->getAddersss(); }
    std::int64_t roomId() const override { return ClientProtocol::getInstance()->GetRoomInfo()->roomID; }
    int roomSeats() const override { return ClientProtocol::getInstance()->GetRoomInfo()->maxPlayerNum; }
};

}  // namespace

void connectBridges() {
    // Never destroyed, so the reference handed over here stays valid until the process ends.
    static auto& game = *new RunningGame;
    InitPlatformUtils(game);
    for (const int code : {java::kLocationReady, java::kPhotoPickCancelled, java::kPhotoPicked}) {
        // Captures the code by value, because the loop variable is gone when the route is called.
        bus().setRoute(code, [code](const localMessage&) { onBridgeEvent(code); });
    }
}
