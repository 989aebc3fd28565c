package android.util;

public final class Log {
    private Log() {}

    public static int i(String tag, String msg) {
        return print("I", tag, msg);
    }

    public static int w(String tag, String msg) {
        return print("W", tag, msg);
    }

    public static int e(String tag, String msg) {
        return print("E", tag, msg);
    }

    private static int print(String level, String tag, String msg) {
        System.out.println(level + "/" + tag + ": " + msg);
        return 0;
    }
}
