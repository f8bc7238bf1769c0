/*
 * Carries traffic both ways between one video slot and the ad bridge: requests go out through
 * whichever bridge is current, while the callbacks registered here turn the bridge's messages for
 * the view into the slot's events.
 */
#include "game/platform/ads/app_reward_ad.h"

#include "game/platform/ads/android_ad_bridge.h"

void AppRewardAd::LoadAd() {
    if (AndroidAdBridge* bridge = AndroidAdBridge::Instance()) bridge->LoadAd(ViewId);
}

bool AppRewardAd::IsLoaded() {
    AndroidAdBridge* bridge = AndroidAdBridge::Instance();
    return bridge && bridge->IsAdLoaded(ViewId);
}

bool AppRewardAd::IsLoadedWhenShow() {
    AndroidAdBridge* bridge = AndroidAdBridge::Instance();
    return bridge && bridge->IsAdLoadedWhenShow(ViewId);
}

void AppRewardAd::ShowAd() {
    if (AndroidAdBridge* bridge = AndroidAdBridge::Instance()) bridge->ShowAd(ViewId);
}

void AppRewardAd::RegisterCallbacks(AndroidAdBridge& bridge) {
    // The bridge may outlive the slot (the controller lets its slots go when it is torn down).
    const std::weak_ptr<AppRewardAd> weak = weak_from_this();
    auto relay = [weak](engine::Event<> AppRewardAd::*event) {
        return [weak, event] {
            // The lock keeps the slot alive until its listeners have run, even if one of them
            // drops the last other reference.
            if (auto self = weak.lock()) ((*self).*event).Invoke();
        };
    };
    bridge.RegisterAdLoaded(ViewId, relay(&AppRewardAd::OnVideoLoaded));
    bridge.RegisterAdRewarded(ViewId, relay(&AppRewardAd::OnVideoRewarded));
    bridge.RegisterAdClicked(ViewId, relay(&AppRewardAd::OnVideoClicked));
    bridge.RegisterAdFailure(ViewId, relay(&AppRewardAd::OnVideoFailure));
    engine::Ref<AndroidAdBridge> host = &bridge;
    bridge.RegisterAdClosed(ViewId, [weak, host] {
        auto self = weak.lock();
        if (!self) return;
        self->OnVideoClosed.Invoke();
        // The close listeners have already run here, so whatever they do comes before the request
        // for the next video.
        if (host && host->IsLoadAdOnVideoClose(self->ViewId)) host->LoadAd(self->ViewId);
    });
}
