package com.orvane.speech;

import com.orvane.game.Host;

public class AudioRecorder {
    public boolean open(int channels, int bits, int rate) { return true; }
    public boolean record() { Host.note("record"); return true; }
    public void stop() { Host.note("stopRecording"); }

    public AudioQueueBuffer getFullQueueBuffer() {
        return AudioQueueBuffer.shared.getSize() > 0 ? AudioQueueBuffer.shared : null;
    }
}
