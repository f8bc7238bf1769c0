#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/reg.h"
#include "game/platform/ads/android_ad_bridge.h"
#include "game/platform/android_api.h"
#include "game/platform/host_messages.h"
#include "game/platform/platform_hosts.h"

namespace mf::test {

// A native ad class for tests, registered under the bridge's host class name as a host would be: it
// answers whether a view's video is loaded from `loaded`, records every call ("loadAd 3"), and plays no
// video itself; the test sends the host's messages with Tell.
class AdTestHost : public HostClass {
public:
    std::set<int> loaded;
    bool loadOnVideoClose = true;
    std::vector<std::string> calls;

    HostValue CallStatic(const std::string& method, const std::vector<HostValue>& args) override {
        const int id = args.empty() ? -1 : HostValues::ToInt(args[0], -1);
        calls.push_back(args.empty() ? method : method + " " + std::to_string(id));
        if (method == AndroidAdBridge::IsAdLoadedMethod || method == AndroidAdBridge::IsAdLoadedWhenShowMethod)
            return loaded.count(id) > 0;
        if (method == AndroidAdBridge::IsLoadAdOnVideoCloseMethod) return loadOnVideoClose;
        return {};
    }

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    // Registers a host and makes the bridge that binds it, as the game's start does.
    static std::shared_ptr<AdTestHost> InstallWithBridge() {
        auto host = std::make_shared<AdTestHost>();
        PlatformHosts::Register(Core::Reg::GetJavaClassName(AndroidAPI::AdBridgeClassName), host);
        HostMessages::Install();
        engine::GameObject::Create(AndroidAdBridge::ObjectName)->AddComponent<AndroidAdBridge>();
        return host;
    }

    // A message of the host to the bridge, delivered at the start of the next frame.
    static void Tell(const std::string& method, const std::string& text = {}) {
        HostMessages::Post(AndroidAdBridge::ObjectName, method, text);
    }
};

}  // namespace mf::test
