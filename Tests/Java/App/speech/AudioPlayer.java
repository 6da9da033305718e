package com.orvane.speech;

import com.orvane.game.Host;

public class AudioPlayer {
    public boolean open(int channels, int bits, int rate) { Host.note("open", channels, bits, rate); return true; }
    public boolean play() { Host.note("play"); return true; }
    public void stop() { Host.note("stop"); }
    public boolean isPlaying() { return AudioQueueBuffer.shared.getSize() > 0; }
    public AudioQueueBuffer getEmptyQueueBuffer() { return isPlaying() ? null : AudioQueueBuffer.shared; }
    public void setVolume(float volume) { Host.note("setVolume", volume); }
    public void resetQueueBuffer() { Host.note("resetQueueBuffer"); }
    public static void setAudioVolume(float volume) { Host.note("setAudioVolume", volume); }
}
