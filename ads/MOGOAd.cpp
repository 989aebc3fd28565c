#include "ads/MOGOAd.h"

#include "BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/platform/Jni.h"

namespace {

constexpr const char* kTag = "ads";

// Every operation is the same call of a "()V" method; they differ only in the method's name
// and in whether a successful lookup is announced (the banner is shown quietly).
void callBridge(const char* method, bool announce) {
    qe::jni::StaticMethod found;
    if (!qe::jni::findStaticMethod(found, QM_AD_JAVA_CLASS, method, "()V")) {
        QE_LOG(kTag, "jni:%s false", method);
        return;
    }
    if (announce) QE_LOG(kTag, "jni:%s true", method);
    qe::jni::callStaticVoid(found);
}

} // namespace

void MOGOAd::showBanner() {
    callBridge("showBannerStatic", false);
}

void MOGOAd::hideBanner() {
    callBridge("hideBannerStatic", true);
}

void MOGOAd::showInterstitial() {
    callBridge("showInterstitialStatic", true);
}

void MOGOAd::close() {
    callBridge("close", true);
}

void MOGOAd::closeInterstitial() {
    callBridge("closeInterstitial", true);
}
