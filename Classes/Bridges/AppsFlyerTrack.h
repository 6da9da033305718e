#pragma once

#include <string>

// Reports to the install-attribution service through the Java side.
class AppsFlyerTrack {
public:
    static AppsFlyerTrack* getInstance();
    static void destroyInstance();
    AppsFlyerTrack();

    // Reports a finished registration.
    void sendTrackingLogin();
    void sendCurrencyCode(const std::string& code);
};
