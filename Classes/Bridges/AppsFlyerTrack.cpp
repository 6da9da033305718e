#include "Classes/Bridges/AppsFlyerTrack.h"

#include "Platform/Java/JavaSide.h"

using namespace platform;

namespace {

std::unique_ptr<AppsFlyerTrack>& instance() {
    static auto& holder = *new std::unique_ptr<AppsFlyerTrack>;
    return holder;
}

}  // namespace

AppsFlyerTrack* AppsFlyerTrack::getInstance() {
    if (!instance()) {
        instance() = std::make_unique<AppsFlyerTrack>();
        java::side().prepare(java::Service::AppsFlyer);
    }
    return instance().get();
}

void AppsFlyerTrack::destroyInstance() {
    instance().reset();
}

void AppsFlyerTrack::sendTrackingLogin() {
    java::side().sendAttributionEvent("registration", "");
}

void AppsFlyerTrack::sendCurrencyCode(const std::string& code) {
    java::side().setAttributionCurrency(code);
}
