package com.orvane.game;

public class ImagePicker {
    public ImagePicker() { Host.note("ImagePicker"); }

    public boolean startPick(boolean a, boolean b, int size, boolean kindOne, boolean kindZero) {
        Host.note("startPick", a, b, size, kindOne, kindZero);
        GameEvent.onEvent(-4);
        return true;
    }

    public byte[] getImageData() { Host.note("getImageData"); return new byte[] {1, 0, -1}; }
}
