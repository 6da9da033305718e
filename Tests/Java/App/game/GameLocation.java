package com.orvane.game;

public class GameLocation {
    public static void startUpdate() { Host.note("startUpdate"); GameEvent.onEvent(-1); }
    public static float getLatitude() { Host.note("getLatitude"); return 31.2f; }
    public static float getLongitude() { return 121.5f; }
}
