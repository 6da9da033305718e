/*
 * Requests the device's position from the Java side and reads it there. StartUpdate() only asks;
 * the fix is announced later by an event, on which OnEventOccurred() has SetAddr read the
 * coordinates and name the place.
 */
#include "Classes/Bridges/XLocationManager.h"

#include "Classes/Bridges/SetAddr.h"
#include "Platform/Base/Log.h"
#include "Platform/Java/JavaSide.h"

using namespace platform;

void XLocationManager::StartUpdate() {
    log("===XLocationManager::StartUpdate start===");
    if (java::side().run(java::Command::StartLocationUpdate)) log("===XLocationManager::StartUpdate end===");
}

double XLocationManager::GetLatitude() {
    return java::side().coordinate(java::Coordinate::Latitude);
}

double XLocationManager::GetLongitude() {
    return java::side().coordinate(java::Coordinate::Longitude);
}

void XLocationManager::OnEventOccurred(int code) {
    // Photo picker events arrive here too and are ignored.
    if (code != java::kLocationReady) return;
    SetAddr::getInstance()->getAddrGoogleApi();
    log("XLocationManagerAndroidObserver:OnEventOccurred");
}
