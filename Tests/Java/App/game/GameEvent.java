package com.orvane.game;

public class GameEvent {
    public static native void onEvent(int code);
}
