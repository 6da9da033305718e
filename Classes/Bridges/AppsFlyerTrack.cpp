/*
 * Forwards a registration event and a currency code to the attribution service on the Java side.
 * The constructor prepares that service, so it is ready before either report can be made.
 */
#include "Classes/Bridges/AppsFlyerTrack.h"

#include "Classes/Engine/Tools/Singleton.h"
#include "Platform/Java/JavaSide.h"

using namespace platform;

AppsFlyerTrack::AppsFlyerTrack() {
    java::side().prepare(java::Service::AppsFlyer);
}

AppsFlyerTrack* AppsFlyerTrack::getInstance() {
    return Singleton<AppsFlyerTrack>::get();
}

void AppsFlyerTrack::destroyInstance() {
    Singleton<AppsFlyerTrack>::destroy();
}

void AppsFlyerTrack::sendTrackingLogin() {
    java::side().sendAttributionEvent("registration", "");
}

void AppsFlyerTrack::sendCurrencyCode(const std::string& code) {
    java::side().setAttributionCurrency(code);
}
