/*
 * Follows one ad object through its events and maps it to two looks, ready or loading. Start
 * fetches the ad and subscribes, and OnDestroy unsubscribes; in between, Refresh picks the look
 * and asks for a load when no video is there. A reward is noted when it is reported and paid out
 * when the video closes.
 */
#include "game/ui/widgets/reward_video_ad_button.h"

#include "engine/core/game_object.h"
#include "game/platform/ads/video_controller.h"
#include "game/ui/widgets/animated_button.h"

void RewardVideoAdButton::Awake() {
    button = GetComponent<AnimatedButton>();
    if (AnimatedButton* b = button.get()) b->onClick().AddListener(this, &RewardVideoAdButton::OnClick);
}

void RewardVideoAdButton::OnEnable() { Refresh(); }

void RewardVideoAdButton::Start() {
    rewardAd = VideoController::Instance()->GetRewardAd(adViewId);
    // The refresh from OnEnable can come before the ad is fetched and then shows loading, so the
    // look is settled again here.
    Refresh();
    if (!rewardAd) return;
    rewardAd->OnVideoLoaded.Add({this, &RewardVideoAdButton::OnVideoLoaded});
    rewardAd->OnVideoRewarded.Add({this, &RewardVideoAdButton::OnVideoRewarded});
    rewardAd->OnVideoClosed.Add({this, &RewardVideoAdButton::OnVideoClosed});
}

void RewardVideoAdButton::OnDestroy() {
    if (!rewardAd) return;
    rewardAd->OnVideoLoaded.Remove({this, &RewardVideoAdButton::OnVideoLoaded});
    rewardAd->OnVideoRewarded.Remove({this, &RewardVideoAdButton::OnVideoRewarded});
    rewardAd->OnVideoClosed.Remove({this, &RewardVideoAdButton::OnVideoClosed});
}

void RewardVideoAdButton::Refresh() {
    // A hidden button neither changes its look nor asks for a load; OnEnable catches up when it is
    // shown again.
    if (!gameObject().activeInHierarchy()) return;
    if (rewardAd && rewardAd->IsLoaded()) {
        ShowReady();
        return;
    }
    ShowLoading();
    if (rewardAd) rewardAd->LoadAd();
}

void RewardVideoAdButton::ShowReady() {
    ready_ = true;
    if (loading) loading->gameObject().SetActive(false);
    if (playIcon) playIcon->gameObject().SetActive(true);
    if (AnimatedButton* b = button.get()) b->SetInteractable(true);
}

void RewardVideoAdButton::ShowLoading() {
    ready_ = false;
    if (loading) loading->gameObject().SetActive(true);
    if (playIcon) playIcon->gameObject().SetActive(false);
    if (AnimatedButton* b = button.get()) b->SetInteractable(false);
}

void RewardVideoAdButton::OnClick() {
    if (rewardAd && rewardAd->IsLoaded()) rewardAd->ShowAd();
    // Fires whether or not there was a video to show.
    onClicked.Invoke();
}

void RewardVideoAdButton::OnVideoLoaded() {
    if (rewardAd && rewardAd->IsLoaded() && gameObject().activeInHierarchy()) ShowReady();
}

void RewardVideoAdButton::OnVideoRewarded() { isRewarded = true; }

void RewardVideoAdButton::OnVideoClosed() {
    if (isRewarded) {
        // Cleared before the listeners run, so a close raised from inside one cannot pay twice.
        isRewarded = false;
        onRewarded.Invoke();
    }
    Refresh();
}
