#pragma once

#include <memory>

#include "engine/core/event.h"
#include "game/platform/ads/ad_view_id.h"

class AndroidAdBridge;

// One rewarded-video slot: a view id and the host's news about its video, passed on to every listener
// (each live video button of that view). The calls go to the current bridge; without one they answer
// false and do nothing.
class AppRewardAd : public std::enable_shared_from_this<AppRewardAd> {
public:
    explicit AppRewardAd(AdViewId viewId) : ViewId(static_cast<int>(viewId)) {}

    const int ViewId;
    engine::Event<> OnVideoLoaded;
    engine::Event<> OnVideoRewarded;
    engine::Event<> OnVideoClosed;
    engine::Event<> OnVideoClicked;
    engine::Event<> OnVideoFailure;

    void LoadAd();
    bool IsLoaded();
    bool IsLoadedWhenShow();
    void ShowAd();

    // Passes the bridge's messages for ViewId on to the multicasts; after a close, asks for the next video
    // when the host wants it loaded then, whether or not anyone listens.
    void RegisterCallbacks(AndroidAdBridge& bridge);
};
