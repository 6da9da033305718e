package com.orvane.game;

/** What the test and the other classes share. */
public class Host {
    private static final StringBuilder calls = new StringBuilder();
    private static boolean failing;

    public static void load(String library) { System.load(library); }

    /** From now on every noted call throws. */
    public static void fail() { failing = true; }

    public static void note(Object... words) {
        if (failing) throw new IllegalStateException();
        for (Object word : words) calls.append(word).append(' ');
        calls.setCharAt(calls.length() - 1, '\n');
    }

    public static String answer(String text) {
        note("asked");
        return text;
    }

    public static String takeCalls() {
        String text = calls.toString();
        calls.setLength(0);
        return text;
    }
}
