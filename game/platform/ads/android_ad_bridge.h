#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "game/platform/platform_hosts.h"

// The bridge to the native host's ad class ("<application identifier>.adbridge.ZorvanAdBridge"): calls by
// the literals below, and the host's answers as messages to the object named ObjectName. The class is bound
// when the bridge is made and only when a host has registered it; unbound, every call answers its fallback
// (false, nothing) and no video ever loads. The latest bridge made is Instance().
//
// Ad messages carry the view id as decimal text; a text that is not a decimal integer, or an id without a
// callback of that kind, is ignored. Registering a callback for an id replaces the one before.
class AndroidAdBridge : public engine::Component {
public:
    static constexpr const char* ObjectName = "AndroidAdBridge";

    // Calls to the host, each with the view id as an int.
    static constexpr const char* LoadAdMethod = "loadAd";
    static constexpr const char* ShowAdMethod = "showAd";
    static constexpr const char* IsAdLoadedMethod = "isAdLoaded";
    static constexpr const char* IsAdLoadedWhenShowMethod = "isAdLoadedWhenShow";
    static constexpr const char* IsShowLoadingMethod = "isShowLoading";
    static constexpr const char* IsLoadAdOnVideoCloseMethod = "isLoadAdOnVideoClose";
    static constexpr const char* GetTransferFlowAdsMethod = "getTransferFlowAds";  // no argument

    // Messages from the host.
    static constexpr const char* AdLoadedMessage = "OnAdLoaded";
    static constexpr const char* AdRewardedMessage = "OnAdRewarded";
    static constexpr const char* AdClickedMessage = "OnAdClicked";
    static constexpr const char* AdClosedMessage = "OnAdClosed";
    static constexpr const char* AdFailureMessage = "OnAdFailure";
    static constexpr const char* BannerLoadedMessage = "OnBannerLoaded";
    static constexpr const char* BannerImpressionMessage = "onBannerImpression";
    static constexpr const char* VideoShownMessage = "OnVideoShown";
    static constexpr const char* VideoClosedMessage = "OnVideoClosed";
    static constexpr const char* ReUpdateMessage = "OnReUpdate";
    static constexpr const char* KeywordCallbackMessage = "OnKeywordCallback";

    // Where OnKeywordCallback keeps its keyword, in the platform preference store.
    static constexpr const char* LauncherKeywordKey = "LAUNCHER_KEYWORD";

    using Callback = std::function<void()>;
    using CallbackMap = std::map<int, Callback>;

    CallbackMap adLoadedActions;
    CallbackMap adRewardedActions;
    CallbackMap adClickedActions;
    CallbackMap adClosedActions;
    CallbackMap adFailureActions;
    CallbackMap bannerLoadedActions;
    CallbackMap bannerImpressionActions;

    // The latest bridge made, while it lives.
    static AndroidAdBridge* Instance();
    // Between OnVideoShown and OnVideoClosed: a video covers the game and its time stands still.
    static bool IsVideoPlaying();

    void RegisterAdLoaded(int viewId, Callback callback);
    void RegisterAdRewarded(int viewId, Callback callback);
    void RegisterAdClicked(int viewId, Callback callback);
    void RegisterAdClosed(int viewId, Callback callback);
    void RegisterAdFailure(int viewId, Callback callback);
    void RegisterBannerLoaded(int viewId, Callback callback);
    void RegisterBannerImpression(int viewId, Callback callback);

    void LoadAd(int viewId);
    void ShowAd(int viewId);
    bool IsAdLoaded(int viewId);
    bool IsAdLoadedWhenShow(int viewId);
    bool IsShowLoading(int viewId);
    bool IsLoadAdOnVideoClose(int viewId);
    std::string GetTransferFlowAds();

    void OnAdLoaded(const std::string& viewIdString);
    void OnAdRewarded(const std::string& viewIdString);
    void OnAdClicked(const std::string& viewIdString);
    void OnAdClosed(const std::string& viewIdString);
    void OnAdFailure(const std::string& viewIdString);
    void OnBannerLoaded(const std::string& viewIdString);
    void onBannerImpression(const std::string& viewIdString);
    // Time scale 0 and the music paused while the video plays.
    void OnVideoShown();
    // Time scale 1 and the music back when its option is on.
    void OnVideoClosed();
    // The host's remote configuration changed: it is asked to refresh (the text is not used).
    void OnReUpdate();
    void OnKeywordCallback(const std::string& keyword);

    bool ReceiveMessage(const std::string& method, const std::string& argument) override;

    // A view id in decimal text ("3", "-1"); nothing for any other text.
    static std::optional<int> ParseViewId(const std::string& text);

protected:
    void Awake() override;
    void OnDestroy() override;
    unsigned FrameHooks() const override { return engine::FrameHook::None; }

private:
    bool Ask(const char* method, int viewId);
    static void Dispatch(const CallbackMap& actions, const std::string& viewIdString);

    std::shared_ptr<HostClass> adBridgeClass;
};
