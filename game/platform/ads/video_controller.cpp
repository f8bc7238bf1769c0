/*
 * Keeps the rewarded-video slots and serves requests by view id or by slot: the id forms look the
 * slot up and hand it to the pointer forms, which take null as no slot. Setup connects the slots
 * to a bridge and has to run again after OnDestroy, since lookups find nothing in the emptied
 * list.
 */
#include "game/platform/ads/video_controller.h"

VideoController::VideoController() { MakeSlots(); }

void VideoController::MakeSlots() {
    for (AdViewId id : AllAdViewIds) ads.push_back(std::make_shared<AppRewardAd>(id));
}

void VideoController::Setup(AndroidAdBridge& bridge) {
    // A bridge made after the last one went (a scene of tests, a new engine) finds the slots gone.
    if (ads.empty()) MakeSlots();
    for (const auto& ad : ads) ad->RegisterCallbacks(bridge);
}

std::shared_ptr<AppRewardAd> VideoController::GetRewardAd(AdViewId adViewId) const {
    for (const auto& ad : ads)
        if (ad->ViewId == static_cast<int>(adViewId)) return ad;
    return nullptr;
}

// The shared_ptr from the lookup is a temporary that lives to the end of the full expression, so
// the raw pointer stays valid throughout the call.
bool VideoController::TryLookVideo(AdViewId adViewId) { return TryLookVideo(GetRewardAd(adViewId).get()); }

bool VideoController::TryLookVideo(AppRewardAd* ad) {
    if (!ad || !ad->IsLoadedWhenShow()) return false;
    ad->ShowAd();
    return true;
}

bool VideoController::IsLoaded(AdViewId adViewId) { return IsLoaded(GetRewardAd(adViewId).get()); }

bool VideoController::IsLoaded(AppRewardAd* ad) { return ad && ad->IsLoadedWhenShow(); }

void VideoController::LoadAd(AdViewId adViewId) { LoadAd(GetRewardAd(adViewId).get()); }

void VideoController::LoadAd(AppRewardAd* ad) {
    if (ad) ad->LoadAd();
}

void VideoController::OnDestroy() {
    for (const auto& ad : ads) {
        ad->OnVideoLoaded.Clear();
        ad->OnVideoRewarded.Clear();
        ad->OnVideoClosed.Clear();
        ad->OnVideoClicked.Clear();
    }
    ads.clear();
}
