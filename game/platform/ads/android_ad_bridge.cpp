/*
 * Carries ad calls to a host class and brings the host's messages back to registered callbacks.
 * Callbacks are kept per kind of event and view id; a message enters through ReceiveMessage, goes
 * by its name to a handler, and Dispatch looks up the id in that kind's map. Messages about video,
 * configuration and keywords use no callback and act directly on time, music, the platform API or
 * stored preferences. The current bridge and the video flag live outside the component, where the
 * static readers find them.
 */
#include "game/platform/ads/android_ad_bridge.h"

#include <charconv>

#include "engine/core/player_prefs.h"
#include "engine/core/time.h"
#include "game/audio/audio_controller.h"
#include "game/core/reg.h"
#include "game/core/run_local.h"
#include "game/platform/ads/video_controller.h"
#include "game/platform/android_api.h"

namespace {
struct BridgeState {
    engine::Ref<AndroidAdBridge> instance;
    bool videoPlaying = false;
};

// A function-local static is built on first use, so the state does not depend on the order in
// which other statics are initialised.
BridgeState& State() {
    static Core::RunLocal<BridgeState> state;
    return *state;
}
}  // namespace

AndroidAdBridge* AndroidAdBridge::Instance() { return State().instance.get(); }

bool AndroidAdBridge::IsVideoPlaying() { return State().videoPlaying; }

void AndroidAdBridge::Awake() {
    // Published before Setup runs, so code reached from there already gets this bridge from
    // Instance().
    State().instance = this;
    adBridgeClass = PlatformHosts::Find(Core::Reg::GetJavaClassName(AndroidAPI::AdBridgeClassName));
    VideoController::Instance()->Setup(*this);
}

void AndroidAdBridge::OnDestroy() {
    // A newer bridge may have taken over by now; the end of the older one must not shut down the
    // VideoController or clear the newer instance.
    if (State().instance.get() != this) return;
    VideoController::Instance()->OnDestroy();
    State().instance = nullptr;
}

// --- registration ---

void AndroidAdBridge::RegisterAdLoaded(int viewId, Callback callback) { adLoadedActions[viewId] = std::move(callback); }
void AndroidAdBridge::RegisterAdRewarded(int viewId, Callback callback) { adRewardedActions[viewId] = std::move(callback); }
void AndroidAdBridge::RegisterAdClicked(int viewId, Callback callback) { adClickedActions[viewId] = std::move(callback); }
void AndroidAdBridge::RegisterAdClosed(int viewId, Callback callback) { adClosedActions[viewId] = std::move(callback); }
void AndroidAdBridge::RegisterAdFailure(int viewId, Callback callback) { adFailureActions[viewId] = std::move(callback); }
void AndroidAdBridge::RegisterBannerLoaded(int viewId, Callback callback) {
    bannerLoadedActions[viewId] = std::move(callback);
}
void AndroidAdBridge::RegisterBannerImpression(int viewId, Callback callback) {
    bannerImpressionActions[viewId] = std::move(callback);
}

// --- calls to the host ---

bool AndroidAdBridge::Ask(const char* method, int viewId) {
    // A caller cannot tell an unbound class from a host that answers no: both give false.
    if (!adBridgeClass) return false;
    return HostValues::ToBool(adBridgeClass->CallStatic(method, {HostValue(viewId)}), false);
}

void AndroidAdBridge::LoadAd(int viewId) {
    // Nothing is read back from the call; news of the ad can reach the game only through the
    // message handlers.
    if (adBridgeClass) adBridgeClass->CallStatic(LoadAdMethod, {HostValue(viewId)});
}

void AndroidAdBridge::ShowAd(int viewId) {
    if (adBridgeClass) adBridgeClass->CallStatic(ShowAdMethod, {HostValue(viewId)});
}

bool AndroidAdBridge::IsAdLoaded(int viewId) { return Ask(IsAdLoadedMethod, viewId); }
bool AndroidAdBridge::IsAdLoadedWhenShow(int viewId) { return Ask(IsAdLoadedWhenShowMethod, viewId); }
bool AndroidAdBridge::IsShowLoading(int viewId) { return Ask(IsShowLoadingMethod, viewId); }
bool AndroidAdBridge::IsLoadAdOnVideoClose(int viewId) { return Ask(IsLoadAdOnVideoCloseMethod, viewId); }

std::string AndroidAdBridge::GetTransferFlowAds() {
    if (!adBridgeClass) return {};
    return HostValues::ToString(adBridgeClass->CallStatic(GetTransferFlowAdsMethod, {}));
}

// --- messages from the host ---

std::optional<int> AndroidAdBridge::ParseViewId(const std::string& text) {
    const bool signed_ = !text.empty() && (text[0] == '+' || text[0] == '-');
    const std::size_t first = signed_ ? 1 : 0;
    // Stops both the empty text (size 0, first 0) and a lone sign (size 1, first 1). Past this
    // line text[0] exists and at least one character follows any sign.
    if (text.size() == first) return std::nullopt;
    for (std::size_t i = first; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // from_chars takes a '-' but not a '+'.
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    int value = 0;
    // stop needs no test, because the loop has shown that nothing but digits follows the sign.
    // Only the range can still fail: "2147483648" does.
    const auto [stop, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;  // beyond 32 bits
    return value;
}

void AndroidAdBridge::Dispatch(const CallbackMap& actions, const std::string& viewIdString) {
    const std::optional<int> viewId = ParseViewId(viewIdString);
    if (!viewId) return;
    auto it = actions.find(*viewId);
    // An empty callback counts as none, since calling an empty std::function throws.
    if (it == actions.end() || !it->second) return;
    // A copy: the callback may register again for its own id.
    const Callback callback = it->second;
    callback();
}

void AndroidAdBridge::OnAdLoaded(const std::string& viewIdString) { Dispatch(adLoadedActions, viewIdString); }
void AndroidAdBridge::OnAdRewarded(const std::string& viewIdString) { Dispatch(adRewardedActions, viewIdString); }
void AndroidAdBridge::OnAdClicked(const std::string& viewIdString) { Dispatch(adClickedActions, viewIdString); }
void AndroidAdBridge::OnAdClosed(const std::string& viewIdString) { Dispatch(adClosedActions, viewIdString); }
void AndroidAdBridge::OnAdFailure(const std::string& viewIdString) { Dispatch(adFailureActions, viewIdString); }
void AndroidAdBridge::OnBannerLoaded(const std::string& viewIdString) { Dispatch(bannerLoadedActions, viewIdString); }
void AndroidAdBridge::onBannerImpression(const std::string& viewIdString) {
    Dispatch(bannerImpressionActions, viewIdString);
}

void AndroidAdBridge::OnVideoShown() {
    State().videoPlaying = true;
    engine::Time::SetTimeScale(0);
    AudioController::Instance()->StopBackgroundMusic();
}

void AndroidAdBridge::OnVideoClosed() {
    State().videoPlaying = false;
    // The scale becomes 1 whatever it was before the video; OnVideoShown does not record the
    // earlier value.
    engine::Time::SetTimeScale(1);
    AudioController::Instance()->ResumeBackgroundMusic();
}

void AndroidAdBridge::OnReUpdate() { Core::Reg::PlatformAPI().GetConfigString(true); }

void AndroidAdBridge::OnKeywordCallback(const std::string& keyword) {
    engine::PlayerPrefs::SetString(LauncherKeywordKey, keyword);
    // Written out at once instead of being left to some later save.
    engine::PlayerPrefs::Save();
}

// Message "OnAdRewarded" with argument "3" finds OnAdRewarded in the table, whose Dispatch runs
// the callback stored under 3 in adRewardedActions.
bool AndroidAdBridge::ReceiveMessage(const std::string& method, const std::string& argument) {
    using Handler = void (AndroidAdBridge::*)(const std::string&);
    // Built once, on the first message. The table takes only handlers with a text parameter; a new
    // message of that kind needs an entry here, one without a parameter a branch below.
    static const std::map<std::string, Handler> handlers = {
        {AdLoadedMessage, &AndroidAdBridge::OnAdLoaded},
        {AdRewardedMessage, &AndroidAdBridge::OnAdRewarded},
        {AdClickedMessage, &AndroidAdBridge::OnAdClicked},
        {AdClosedMessage, &AndroidAdBridge::OnAdClosed},
        {AdFailureMessage, &AndroidAdBridge::OnAdFailure},
        {BannerLoadedMessage, &AndroidAdBridge::OnBannerLoaded},
        {BannerImpressionMessage, &AndroidAdBridge::onBannerImpression},
        {KeywordCallbackMessage, &AndroidAdBridge::OnKeywordCallback},
    };
    if (auto it = handlers.find(method); it != handlers.end()) {
        (this->*(it->second))(argument);
        // True means that the name is known, even when Dispatch ignored the id.
        return true;
    }
    // These handlers take no parameter, so the argument is dropped whatever it holds.
    if (method == VideoShownMessage) {
        OnVideoShown();
    } else if (method == VideoClosedMessage) {
        OnVideoClosed();
    } else if (method == ReUpdateMessage) {
        OnReUpdate();
    } else {
        return false;
    }
    return true;
}
