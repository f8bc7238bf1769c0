/*
 * Answers the ad bridge's calls by simulating rewarded videos, view by view. A load only notes the
 * time it is due; a system in the engine calls Tick at each frame start, which moves due views to
 * the ready set and posts the news. Showing takes a view out of that set and opens the overlay,
 * whose two callbacks post the reward and close messages.
 */
#include "game/desktop/video_ads.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/desktop/video_overlay.h"
#include "game/desktop/video_settings.h"
#include "game/platform/ads/android_ad_bridge.h"
#include "game/platform/host_messages.h"

namespace Desktop {
namespace {
// Drives the pending loads of the host, once per frame of the engine it was made in.
class VideoLoadClock : public engine::EngineService {
public:
    // The system's lambda holds `this`, so the clock must stay alive and in place for as long as
    // the engine runs the system.
    explicit VideoLoadClock(engine::Engine& e) {
        e.AddSystem(engine::EnginePhase::FrameStart, [this] {
            if (auto ads = host.lock()) ads->Tick();
        });
    }
    // Weak, so the clock never keeps the ads alive; once they are gone, or before a first load,
    // lock() gives null and the frame does nothing.
    std::weak_ptr<VideoAds> host;
};

void Tell(const char* message, int viewId) {
    HostMessages::Post(AndroidAdBridge::ObjectName, message, std::to_string(viewId));
}

void Tell(const char* message) { HostMessages::Post(AndroidAdBridge::ObjectName, message, ""); }
}  // namespace

// Only an int in first place counts: an empty list or a view id passed as text gives nullopt,
// which makes loads and shows do nothing and the loaded queries answer false.
std::optional<int> VideoAds::ViewIdOf(const std::vector<HostValue>& args) {
    if (args.empty()) return std::nullopt;
    if (const int* id = std::get_if<int>(&args[0])) return *id;
    return std::nullopt;
}

HostValue VideoAds::CallStatic(const std::string& method, const std::vector<HostValue>& args) {
    const std::optional<int> viewId = ViewIdOf(args);
    if (method == AndroidAdBridge::LoadAdMethod) {
        if (viewId) Load(*viewId);
        return {};
    }
    if (method == AndroidAdBridge::ShowAdMethod) {
        if (viewId) Show(*viewId);
        return {};
    }
    if (method == AndroidAdBridge::IsAdLoadedMethod || method == AndroidAdBridge::IsAdLoadedWhenShowMethod)
        return viewId && IsLoaded(*viewId);
    if (method == AndroidAdBridge::IsLoadAdOnVideoCloseMethod) return true;
    if (method == AndroidAdBridge::IsShowLoadingMethod) return false;
    if (method == AndroidAdBridge::GetTransferFlowAdsMethod) return std::string();
    if (method == "hideBanner" || method == "showBanner") {
        engine::Log::Debug("desktop host: " + method + " (the desktop shows no banners)");
        return {};
    }
    engine::Log::Warning("desktop host: adbridge.ZorvanAdBridge has no method " + method);
    return {};
}

void VideoAds::Load(int viewId) {
    const VideoSettings settings = VideoSettings::Read();
    // A repeated load keeps the first due time. Without a current engine there is no clock to
    // finish the load, so none is noted.
    if (!settings.enabled || IsLoaded(viewId) || loadsDue_.count(viewId) || !engine::Engine::HasCurrent()) return;
    // A load at real time 12.0 with loadSeconds 1 is due at 13.0 and is answered in the first
    // frame at or past that.
    loadsDue_[viewId] = engine::Time::realtimeSinceStartupAsDouble() + settings.loadSeconds;
    // weak_from_this is empty unless a shared_ptr owns this object, and then Tick would not be
    // reached through the clock.
    engine::Engine::Current().Service<VideoLoadClock>().host = weak_from_this();
}

void VideoAds::Tick() {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    for (auto it = loadsDue_.begin(); it != loadsDue_.end();) {
        if (it->second > now) {
            ++it;
            continue;
        }
        // Ready before the message goes out, so a receiver that asks at once already gets true.
        loaded_.insert(it->first);
        Tell(AndroidAdBridge::AdLoadedMessage, it->first);
        it = loadsDue_.erase(it);
    }
}

// The overlay sets closed() before it runs its close callback, so this is already false when the
// close messages are posted.
bool VideoAds::IsPlaying() const { return overlay_ && !overlay_->closed(); }

void VideoAds::Show(int viewId) {
    const VideoSettings settings = VideoSettings::Read();
    if (!settings.enabled || IsPlaying() || !IsLoaded(viewId)) return;
    // Used up before playing, so a load for the same view is accepted while its video still runs.
    loaded_.erase(viewId);
    Tell(AndroidAdBridge::VideoShownMessage);
    // The callbacks capture the view id and not `this`, so they stay valid if the overlay outlives
    // this object.
    overlay_ = VideoOverlay::Open(
        settings.seconds, [viewId] { Tell(AndroidAdBridge::AdRewardedMessage, viewId); },
        [viewId] {
            Tell(AndroidAdBridge::AdClosedMessage, viewId);
            Tell(AndroidAdBridge::VideoClosedMessage);
        });
}

}  // namespace Desktop
