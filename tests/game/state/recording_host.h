#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/reg.h"
#include "game/platform/android_api.h"
#include "game/platform/platform_hosts.h"

namespace mf::test {

// A native host that records every call ("method arg1 arg2") and answers from a table, registered for
// every host class and bound by the bridge.
class RecordingHost : public HostClass {
public:
    std::vector<std::string> calls;
    std::map<std::string, HostValue> answers;

    HostValue CallStatic(const std::string& method, const std::vector<HostValue>& args) override {
        std::string line = method;
        for (const auto& a : args) {
            line += ' ';
            line += HostValues::ToString(a, std::to_string(HostValues::ToInt(a, -1)));
        }
        calls.push_back(line);
        auto it = answers.find(method);
        return it == answers.end() ? HostValue{} : it->second;
    }

    // The arguments of every "sendEvent" call, as "<event> <parameters>".
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind("sendEvent ", 0) == 0) out.push_back(c.substr(10));
        return out;
    }

    static std::shared_ptr<RecordingHost> Install() {
        auto host = std::make_shared<RecordingHost>();
        for (const char* name :
             {AndroidAPI::ActivityClassName, AndroidAPI::UtilityClassName,
              AndroidAPI::AnalyticsHelperClassName, AndroidAPI::FirebaseAnalyticsHelperClassName,
              AndroidAPI::UserNotificationManagerClassName, AndroidAPI::RemoteConfigHelperClassName,
              AndroidAPI::AdBridgeClassName, AndroidAPI::NotificationUtilClassName})
            PlatformHosts::Register(Core::Reg::GetJavaClassName(name), host);
        Core::Reg::PlatformAPI().Initialize();
        return host;
    }
};

}  // namespace mf::test
