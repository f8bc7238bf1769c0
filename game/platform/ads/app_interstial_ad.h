#pragma once

// Interstitial ads: the forwarding to the host exists, but the game never shows one. No game flow calls
// these, and the helper refuses every request, so a player only ever sees a video they chose to watch.
class AppInterstialAd {
public:
    explicit AppInterstialAd(int viewId) : ViewId(viewId) {}
    const int ViewId;

    void LoadAd();
    void ShowAd();
    bool IsLoaded();
    bool IsLoadedWhenShow();
    bool IsShowLoading();
};

class InterstialAdHelper {
public:
    // Always false: nothing is shown.
    static bool ShowAd(const void* owner);
};
