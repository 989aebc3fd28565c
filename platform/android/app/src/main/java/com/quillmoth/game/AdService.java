package com.quillmoth.game;

import android.app.Activity;
import android.util.Log;

/**
 * Our advertising service. It shows nothing yet: every request only writes a log line, so a
 * game can be followed in the device log. Runs on the UI thread only.
 */
final class AdService {
    private static final String TAG = "AdService";

    private final Activity activity;
    private boolean bannerShown;
    private boolean interstitialShown;

    AdService(Activity activity) {
        this.activity = activity;
    }

    void showBanner() {
        if (bannerShown) {
            Log.i(TAG, "banner already shown");
            return;
        }
        bannerShown = true;
        Log.i(TAG, "banner shown on " + activity.getClass().getSimpleName());
    }

    void hideBanner() {
        bannerShown = false;
        Log.i(TAG, "banner hidden");
    }

    void showInterstitial() {
        interstitialShown = true;
        Log.i(TAG, "interstitial shown");
    }

    void closeInterstitial() {
        if (!interstitialShown) {
            Log.i(TAG, "no interstitial to close");
            return;
        }
        interstitialShown = false;
        Log.i(TAG, "interstitial closed");
    }

    /** Drops every advert at once. */
    void close() {
        bannerShown = false;
        interstitialShown = false;
        Log.i(TAG, "all adverts closed");
    }
}
