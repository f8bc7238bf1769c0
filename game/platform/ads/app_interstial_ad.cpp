/*
 * Forwards interstitial requests to the ad bridge under the object's view id. Each forwarding
 * method looks the current bridge up again instead of keeping one, so without a bridge a request
 * does nothing and a query answers false.
 */
#include "game/platform/ads/app_interstial_ad.h"

#include "game/platform/ads/android_ad_bridge.h"

void AppInterstialAd::LoadAd() {
    if (AndroidAdBridge* bridge = AndroidAdBridge::Instance()) bridge->LoadAd(ViewId);
}

void AppInterstialAd::ShowAd() {
    if (AndroidAdBridge* bridge = AndroidAdBridge::Instance()) bridge->ShowAd(ViewId);
}

bool AppInterstialAd::IsLoaded() {
    AndroidAdBridge* bridge = AndroidAdBridge::Instance();
    return bridge && bridge->IsAdLoaded(ViewId);
}

bool AppInterstialAd::IsLoadedWhenShow() {
    AndroidAdBridge* bridge = AndroidAdBridge::Instance();
    return bridge && bridge->IsAdLoadedWhenShow(ViewId);
}

bool AppInterstialAd::IsShowLoading() {
    AndroidAdBridge* bridge = AndroidAdBridge::Instance();
    return bridge && bridge->IsShowLoading(ViewId);
}

bool InterstialAdHelper::ShowAd(const void*) { return false; }
