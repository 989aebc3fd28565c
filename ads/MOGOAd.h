// Asks the app's Java side to show or hide advertisements.
//
// The adverts live entirely on the Java side; here we only find the bridge class's static
// methods and call them. Where there is no Java side (the desktop build) each operation just
// writes its log line, and the game goes on as if the advert had been shown.
#pragma once

class MOGOAd {
public:
    MOGOAd() = default;
    virtual ~MOGOAd() = default;

    // Call on the engine's main thread; each returns as soon as the Java call does.
    static void showBanner();
    static void hideBanner();
    static void showInterstitial();
    static void close();
    static void closeInterstitial();
};
