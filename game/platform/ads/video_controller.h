#pragma once

#include <memory>
#include <vector>

#include "game/core/singleton.h"
#include "game/platform/ads/ad_view_id.h"
#include "game/platform/ads/app_reward_ad.h"

class AndroidAdBridge;

// The rewarded-video slots, one per AdViewId in ascending order, made on first use.
class VideoController : public Core::Singleton<VideoController> {
public:
    static VideoController* Instance() { return Core::Singleton<VideoController>::Instance(); }

    std::vector<std::shared_ptr<AppRewardAd>> ads;

    // Every slot listens to the bridge's messages for its view.
    void Setup(AndroidAdBridge& bridge);
    // The first slot of that view; null when there is none.
    std::shared_ptr<AppRewardAd> GetRewardAd(AdViewId adViewId) const;
    // Shows the video when the slot exists and the host has one ready to show; true only then.
    bool TryLookVideo(AdViewId adViewId);
    bool TryLookVideo(AppRewardAd* ad);
    // Whether the host has a video ready to show (false without a slot).
    bool IsLoaded(AdViewId adViewId);
    bool IsLoaded(AppRewardAd* ad);
    void LoadAd(AdViewId adViewId);
    void LoadAd(AppRewardAd* ad);
    // Lets every listener go and empties the list.
    void OnDestroy();

private:
    friend class Core::Singleton<VideoController>;
    VideoController();
    void MakeSlots();
};
