#pragma once

class BridgedGame;

// Joins the game, which must last as long as the process, to the Java side and the tracker. The device facts
// are in Classes/Engine/Device/DeviceFacts.h.
void InitPlatformUtils(BridgedGame& game);

// Where the message bus routes the location event and the photo picker's two events.
void onBridgeEvent(int code);

// One short vibration, whatever the vibration setting says.
void PlayVibrate();

// Opens the app's page in the store.
void OpenGooglePlayMarket();
