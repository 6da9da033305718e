/*
 * Joins the Java side and the game. InitPlatformUtils() must run before anything calls
 * bridgedGame(), which dereferences the stored pointer; it therefore stores that pointer before it
 * installs the event handler that uses it.
 */
#include "Classes/Bridges/PlatformUtils.h"

#include "Classes/Bridges/BridgedGame.h"
#include "Classes/Bridges/ImagePicker.h"
#include "Classes/Bridges/XLocationManager.h"
#include "Platform/Java/JavaSide.h"

using namespace platform;

namespace {

BridgedGame* joinedGame = nullptr;

}  // namespace

BridgedGame& bridgedGame() {
    return *joinedGame;
}

void InitPlatformUtils(BridgedGame& game) {
    joinedGame = &game;
    TrackSystem::setSubject(&game);
    java::setEventHandler([](int code) { bridgedGame().sendEvent(code); });
    java::side().prepare(java::Service::ApplicationUtil);
}

void onBridgeEvent(int code) {
    XLocationManager::OnEventOccurred(code);
    // Looked up for each event, as there may be no picker.
    if (ImagePicker* picker = ImagePicker::getInstance()) picker->OnEventOccurred(code);
}

void PlayVibrate() {
    java::side().run(java::Command::Vibrate);
}

void OpenGooglePlayMarket() {
    java::side().run(java::Command::OpenStorePage);
}
