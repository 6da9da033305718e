package com.orvane.game;

public class Facebook {
    public static String getPhone() { return Host.answer("555"); }
    public static String getAccountId() { return Host.answer(null); }
    public static String getUID() { return Host.answer("42"); }
    public static String getName() { return Host.answer("Zoë 😀"); }
    public static String getAvatarURL() { return Host.answer("http://head"); }
    public static void login() { Host.note("login"); GameEvent.onEvent(-200); }
    public static void LoginWithPhone() { Host.note("LoginWithPhone"); GameEvent.onEvent(-6); }

    public static void share(String title, String link, String picture, int kind) {
        Host.note("share", title, link, picture, kind);
    }
}
