#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/platform/platform_hosts.h"

namespace Desktop {

class VideoOverlay;

// The desktop host's ad class, registered under the bridge's ad class name: simulated rewarded videos, and
// never an interstitial or a banner.
//   "loadAd"               the video of that view is ready after the load time (real time), answered by
//                          OnAdLoaded; a second load while one is under way or ready changes nothing
//   "isAdLoaded", "isAdLoadedWhenShow"  whether that view's video is ready
//   "isLoadAdOnVideoClose" true: the bridge asks for the next video as one closes
//   "showAd"               a ready video plays: OnVideoShown, and the overlay over everything (VideoOverlay)
//                          for the video's length; reaching the end sends OnAdRewarded, closing it OnAdClosed
//                          and then OnVideoClosed. A video is watched once: the view loads again after it.
//   "isShowLoading"        false; "getTransferFlowAds" empty text; "hideBanner", "showBanner" nothing
// Messages go to the bridge's object with the view id as decimal text. The settings (VideoSettings) are read
// at every load and show; with videos off nothing loads and nothing plays.
class VideoAds : public HostClass, public std::enable_shared_from_this<VideoAds> {
public:
    HostValue CallStatic(const std::string& method, const std::vector<HostValue>& args) override;

    // Answers the loads whose time has come; the engine calls it at the start of every frame.
    void Tick();
    bool IsLoaded(int viewId) const { return loaded_.count(viewId) > 0; }
    bool IsPlaying() const;

private:
    void Load(int viewId);
    void Show(int viewId);
    static std::optional<int> ViewIdOf(const std::vector<HostValue>& args);

    std::map<int, double> loadsDue_;  // view id → engine real time the load is done
    std::set<int> loaded_;
    engine::Ref<VideoOverlay> overlay_;
};

}  // namespace Desktop
