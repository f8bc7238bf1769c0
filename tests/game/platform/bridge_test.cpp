/*
 * Tests the bridge between game code and the host platform in both directions. Calls on the
 * platform API go to the HostClass registered under a Java class name; RecordingHost notes each
 * call as a line of text and answers from a table the test fills. The tests register their hosts
 * before Initialize(), which binds the classes and logs a failure when one is missing; calls to an
 * unbound class end in fallback values. Messages from the host are posted to an object by name and
 * wait for the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "game/core/reg.h"
#include "game/platform/android_api.h"
#include "game/platform/config_controller.h"
#include "game/platform/host_messages.h"
#include "game/platform/platform_hosts.h"
#include "tests/support/engine_fixture.h"

namespace {

// A host class that records its calls and answers from a table.
class RecordingHost : public HostClass {
public:
    // One line a call, in call order: the method, then its arguments, separated by spaces.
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
        // A method without an entry gets an empty HostValue, so a test lists only the answers it
        // cares about.
        return it == answers.end() ? HostValue{} : it->second;
    }
};

// With all of these registered, Initialize() logs no failure.
const char* const kAllClasses[] = {AndroidAPI::ActivityClassName,           AndroidAPI::UtilityClassName,
                                   AndroidAPI::AnalyticsHelperClassName,    AndroidAPI::FirebaseAnalyticsHelperClassName,
                                   AndroidAPI::UserNotificationManagerClassName, AndroidAPI::RemoteConfigHelperClassName,
                                   AndroidAPI::AdBridgeClassName,           AndroidAPI::NotificationUtilClassName};

class BridgeTest : public mf::test::EngineTest {
protected:
    // One host stands for all the classes, so their calls land in a single list. The caller shares
    // ownership and can still change the answers after registration.
    std::shared_ptr<RecordingHost> RegisterAll() {
        auto host = std::make_shared<RecordingHost>();
        for (const char* name : kAllClasses) PlatformHosts::Register(Core::Reg::GetJavaClassName(name), host);
        return host;
    }
};

TEST_F(BridgeTest, WithoutAHostEveryCallFallsBack) {
    IPlatformAPI& api = Core::Reg::PlatformAPI();
    api.Initialize();
    EXPECT_TRUE(Logged("API initialize failed!"));
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(api.GetHttpHeader(), "");
    EXPECT_EQ(api.GetConfigString(true), "");
    EXPECT_TRUE(api.IsNotificationOn());
    EXPECT_FALSE(api.IsAppInstalled("x"));
    EXPECT_EQ(api.eud("abc"), "");
    // These two return nothing to check; they only have to come back without a host.
    api.ReportEventByFireBase("level_start", "{}");
    api.HidePlatformSplash();
    EXPECT_FALSE(ConfigController::IsDebugMode());
    EXPECT_EQ(ConfigController::GetInterstialInterval(), 60);
    EXPECT_EQ(ConfigController::GetInterstialIntervalEnable(), 1);
}

TEST_F(BridgeTest, CallsReachARegisteredHostWithTheirLiterals) {
    auto host = RegisterAll();
    host->answers["getHttpHeader"] = std::string("app=1");
    host->answers["isNotificationOn"] = false;
    host->answers["EUD"] = std::string("transformed");
    // eudd() decodes the host's answer from Base64, so this one arrives as "hello". eud() encodes
    // on the way out instead and returns the answer as it comes.
    host->answers["EUDD"] = std::string("aGVsbG8=");
    host->answers["getConfigString"] =
        std::string(R"({"is_debug_mode":1,"is_bigbrick":0,"interstial":{"interval":30,"interval_enable":0}})");
    IPlatformAPI& api = Core::Reg::PlatformAPI();
    api.Initialize();
    EXPECT_FALSE(Logged("API initialize failed!"));

    EXPECT_EQ(api.GetHttpHeader(), "app=1");
    EXPECT_FALSE(api.IsNotificationOn());
    api.SetIsNotificationOn(true);
    api.ReportEventByFireBase("level_up", R"({"info":"1@10"})");
    EXPECT_EQ(api.eud("hi"), "transformed");
    EXPECT_EQ(api.eudd("x"), "hello");
    EXPECT_TRUE(ConfigController::IsDebugMode());
    EXPECT_FALSE(ConfigController::IsBigBrickMode());
    // The configuration has no member for this mode, and a missing flag reads as off.
    EXPECT_FALSE(ConfigController::IsTestMode());
    EXPECT_EQ(ConfigController::GetInterstialInterval(), 30);
    EXPECT_EQ(ConfigController::GetInterstialIntervalEnable(), 0);
    EXPECT_EQ(ConfigController::GetTrigger("interstial").value_or(""), R"({"interval":30,"interval_enable":0})");

    auto has = [&](const std::string& line) { return std::find(host->calls.begin(), host->calls.end(), line) != host->calls.end(); };
    EXPECT_TRUE(has("setIsNotificationOn 1"));
    EXPECT_TRUE(has(R"(sendEvent level_up {"info":"1@10"})"));
    EXPECT_TRUE(has("EUD aGk=")) << "the text goes to the host as Base64";
    EXPECT_TRUE(has("getConfigString False"));

    // Numbers no integer holds fall back instead of being converted.
    host->answers["getConfigString"] =
        std::string(R"({"is_debug_mode":-1e300,"interstial":{"interval":1e300,"interval_enable":-3e12}})");
    // The new answer counts at once, without another Initialize(). -3e12 would fit 64 bits, so its
    // fallback to 1 shows that the accepted range is narrower than that.
    EXPECT_FALSE(ConfigController::IsDebugMode());
    EXPECT_EQ(ConfigController::GetInterstialInterval(), 60);
    EXPECT_EQ(ConfigController::GetInterstialIntervalEnable(), 1);
}

TEST_F(BridgeTest, BindingStopsAtTheFirstMissingClass) {
    auto host = std::make_shared<RecordingHost>();
    // The activity class is bound before the gap and takes its call. The analytics class is
    // registered too, but its turn comes after a missing class, so ReportEvent() reaches no host.
    PlatformHosts::Register(Core::Reg::GetJavaClassName(AndroidAPI::ActivityClassName), host);
    PlatformHosts::Register(Core::Reg::GetJavaClassName(AndroidAPI::AnalyticsHelperClassName), host);
    IPlatformAPI& api = Core::Reg::PlatformAPI();
    api.Initialize();
    EXPECT_TRUE(Logged("API initialize failed!"));
    api.HidePlatformSplash();
    api.ReportEvent("api", "parse error", "");
    EXPECT_EQ(host->calls, (std::vector<std::string>{"hideAndroidSplash"})) << "the analytics class was never bound";
}

class TimeReceiver : public engine::Component {
public:
    std::vector<std::string> received;
    bool ReceiveMessage(const std::string& method, const std::string& text) override {
        // Returning false refuses the message; when no component takes it, the "no component
        // accepts it" line is logged.
        if (method != "OnServerTime") return false;
        received.push_back(text);
        return true;
    }
};

TEST_F(BridgeTest, HostMessagesReachTheNamedComponentBetweenFrames) {
    auto* receiver = engine::GameObject::Create("SyncData")->AddComponent<TimeReceiver>();
    Core::Reg::PlatformAPI().Initialize();
    Step();
    // One message that arrives, one for an object that does not exist and one with a method the
    // receiver refuses.
    HostMessages::Post("SyncData", "OnServerTime", "1767000000");
    HostMessages::Post("Nobody", "OnServerTime", "1");
    HostMessages::Post("SyncData", "OnUnknown", "2");
    EXPECT_TRUE(receiver->received.empty()) << "nothing is delivered inside the host's call";
    Step();
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"1767000000"}));
    EXPECT_TRUE(Logged("no such object"));
    EXPECT_TRUE(Logged("no component accepts it"));
    // Messages that found no taker are dropped too, not kept for a later frame.
    EXPECT_EQ(HostMessages::pendingCount(), 0u);
}

}  // namespace
