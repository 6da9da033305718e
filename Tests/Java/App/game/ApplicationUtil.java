package com.orvane.game;

public class ApplicationUtil {
    public static String getApplicationVersion() { return "2.1"; }
    public static String getDeviceMode() { return "model"; }
    public static String getDeviceLanguage() { return "zh"; }
    public static String getDeviceMAC() { return "mac"; }
    public static String getDeviceUdid() { return "udid"; }
    public static String getDeviceOSVersion() { return "os"; }
    public static String getDeviceIdentifier() { return "anonymous"; }
    public static void playVibrate() { Host.note("playVibrate"); }
    public static void OpenGooglePlayMarket() { Host.note("OpenGooglePlayMarket"); }
    public static boolean openURL(String url) { Host.note("openURL", url); return true; }
}
