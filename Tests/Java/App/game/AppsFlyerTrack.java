package com.orvane.game;

public class AppsFlyerTrack {
    public static void sendTrackingWithEvent(String name, String value) { Host.note("event", name, value); }
    public static void setCurrencyCode(String code) { Host.note("currency", code); }
}
