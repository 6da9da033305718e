#pragma once

// Joins the client to the Java side: its events go onto the message bus from now on, and the tracker learns
// where the user's and the table's state are. The device facts are in Classes/Engine/Device/DeviceFacts.h.
void InitPlatformUtils();

// One short vibration, whatever the vibration setting says.
void PlayVibrate();

// Opens the app's page in the store.
void OpenGooglePlayMarket();
