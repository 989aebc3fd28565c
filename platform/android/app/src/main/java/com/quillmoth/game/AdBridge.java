package com.quillmoth.game;

import android.app.Activity;
import android.os.Handler;
import android.os.Looper;
import android.util.Log;

/**
 * The five static methods the native game calls through JNI to ask for advertisements.
 *
 * The calls arrive on the game's own thread and must return at once, while the ad service may
 * only be touched on the UI thread: every request is posted there. Until the activity has
 * attached itself (or after it is gone) requests are dropped with a log line; the game never
 * waits for an advert and never hears whether one was shown.
 */
public final class AdBridge {
    private static final String TAG = "AdBridge";

    private static volatile Handler uiThread;
    private static volatile AdService service;

    private AdBridge() {}

    /** Called by the activity when it is created. */
    static void attach(Activity activity) {
        service = new AdService(activity);
        uiThread = new Handler(Looper.getMainLooper());
    }

    /** Called by the activity when it is destroyed; later requests are dropped. */
    static void detach() {
        uiThread = null;
        service = null;
    }

    public static void showBannerStatic() {
        post("showBanner", AdService::showBanner);
    }

    public static void hideBannerStatic() {
        post("hideBanner", AdService::hideBanner);
    }

    public static void showInterstitialStatic() {
        post("showInterstitial", AdService::showInterstitial);
    }

    public static void close() {
        post("close", AdService::close);
    }

    public static void closeInterstitial() {
        post("closeInterstitial", AdService::closeInterstitial);
    }

    private interface Request {
        void run(AdService ads);
    }

    private static void post(String what, final Request request) {
        Handler handler = uiThread;
        final AdService ads = service;
        if (handler == null || ads == null) {
            Log.i(TAG, what + " dropped: no activity");
            return;
        }
        handler.post(() -> request.run(ads));
    }
}
