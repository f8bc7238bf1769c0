#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"
#include "game/platform/ads/ad_view_id.h"
#include "game/platform/ads/app_reward_ad.h"

class AnimatedButton;

// A button that offers a rewarded video of one view. It shows loading (spinner, not clickable) until the
// host has a video, then ready (play icon). A click shows the video and fires `onClicked`; when the video
// closes after the host reported its reward, `onRewarded` fires, once per closed video. A close without a
// reward pays nothing. Every live button of a view hears that view's video.
class RewardVideoAdButton : public engine::Component {
public:
    engine::Ref<engine::Image> loading;
    engine::Ref<engine::Image> playIcon;
    AdViewId adViewId = AdViewId::TripleCoins;
    // Bound by the screen's layout.
    engine::UIEvent<> onClicked;
    engine::UIEvent<> onRewarded;

    std::shared_ptr<AppRewardAd> rewardAd;
    bool isRewarded = false;
    engine::Ref<AnimatedButton> button;

    // Showing ready: a video can be watched now.
    bool IsReady() const { return ready_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    unsigned FrameHooks() const override { return engine::FrameHook::Start; }

private:
    void Refresh();
    void ShowReady();
    void ShowLoading();
    void OnClick();
    void OnVideoLoaded();
    void OnVideoRewarded();
    void OnVideoClosed();

    bool ready_ = false;
};
