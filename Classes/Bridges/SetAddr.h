#pragma once

#include "Platform/Net/Http.h"

// Names the device's position by reverse geocoding and sends the name to the server as the player's address.
class SetAddr {
public:
    static SetAddr* getInstance();
    static void destroyInstance();

    // Whole kilometres between two positions given in degrees.
    static int GpsDistance(double lat1, double lng1, double lat2, double lng2);

    // Asks for the place's name, unless the device is near the position in the save record.
    void getAddrGoogleApi();

private:
    static void onHttpRequestCompleted(const platform::http::Response& response);
};
