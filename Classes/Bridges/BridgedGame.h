#pragma once

#include "Classes/Client/UserAddr.h"
#include "Classes/Engine/Tracking/TrackSystem.h"

struct PickedImage;

// The running game, as far as the bridges and the tracker need it. The application gives it to
// InitPlatformUtils().
class BridgedGame : public TrackSubject {
public:
    struct Position {
        float latitude = 0;  // degrees
        float longitude = 0;
    };

    // Puts an event of the Java side on the message bus, with no receiver.
    virtual void sendEvent(int code) = 0;

    // Delivers a message at once to the running screen's main layer. `image` may be null.
    virtual void sendToRunningScreen(int message, PickedImage* image) = 0;

    virtual Position savedPosition() const = 0;  // of the save record
    virtual int userLanguage() const = 0;        // 0 English, 1 Chinese
    virtual void sendAddress(const UserAddr& address) = 0;
};

// Only after InitPlatformUtils().
BridgedGame& bridgedGame();
