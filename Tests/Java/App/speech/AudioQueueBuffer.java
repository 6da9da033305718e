package com.orvane.speech;

public class AudioQueueBuffer {
    /** The player and the recorder share one buffer, so that what is played is heard. */
    static final AudioQueueBuffer shared = new AudioQueueBuffer();

    private final byte[] data = new byte[4];
    private int size;

    public byte[] getData() { return data; }
    public int getSize() { return size; }
    public void setSize(int size) { this.size = size; }
    public int getCapacity() { return data.length; }
    public void reset() { size = 0; }
}
