#pragma once

// The device's position, from the Java side.
class XLocationManager {
public:
    // Asks for a fix. When it is ready, its place is named and sent to the server (see SetAddr).
    static void StartUpdate();

    // In degrees; 0 without a fix.
    static double GetLatitude();
    static double GetLongitude();

    static void OnEventOccurred(int code);
};
