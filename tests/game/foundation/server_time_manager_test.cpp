/*
 * Follows a server time request from the manager to the host and back, and checks how the answer
 * is cached and handed to waiting callers. The host class counts requests but returns nothing; a
 * test supplies the answer as a text message to the manager's object and steps a frame so that it
 * is delivered. Cache age is measured on the device clock, which the fixture pins at 5000 and the
 * tests move by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "game/core/reg.h"
#include "game/foundation/drovane/platform/server_time_manager.h"
#include "game/platform/android_api.h"
#include "game/platform/host_messages.h"
#include "game/platform/platform_hosts.h"
#include "tests/support/engine_fixture.h"

namespace {

using Drovane::Platform::ServerTimeManager;

// The activity class of a host that only counts time requests; the test answers them itself.
class TimeRequestHost : public HostClass {
public:
    int requests = 0;
    HostValue CallStatic(const std::string& method, const std::vector<HostValue>&) override {
        if (method == "requestServerTime") ++requests;
        return {};
    }
};

// Keeps each result in order, so a test sees both how often it was called and with what. The
// callback holds a pointer to this object, which must therefore live until its answer has arrived.
struct Caller {
    std::vector<std::pair<bool, int>> heard;
    void OnTime(bool ok, std::int32_t t) { heard.emplace_back(ok, t); }
    ServerTimeManager::Callback callback() { return {this, &Caller::OnTime}; }
};

class ServerTimeManagerTest : public mf::test::EngineTest {
protected:
    ServerTimeManagerTest() {
        // Requests go to the class registered under this name, so the counter has to be in place
        // before a manager starts.
        PlatformHosts::Register(Core::Reg::GetJavaClassName(AndroidAPI::ActivityClassName), host);
        Core::Reg::PlatformAPI().Initialize();
        engine::DeviceClock::Pin(5000);
    }
    void Answer(const std::string& text) {
        HostMessages::Post(ServerTimeManager::ObjectName, ServerTimeManager::AnswerMethod, text);
        Step();
    }
    // Member initialisers run before the constructor body, so the host exists when it is
    // registered there, although it is declared last.
    std::shared_ptr<TimeRequestHost> host = std::make_shared<TimeRequestHost>();
};

TEST_F(ServerTimeManagerTest, CallersWaitingTogetherShareOneRequest) {
    ServerTimeManager& manager = *ServerTimeManager::Instance();
    Step();  // its start asks the host once
    EXPECT_EQ(host->requests, 1);
    Caller a, b;
    manager.GetServeTimestampAsync(a.callback());
    manager.GetServeTimestampAsync(b.callback());
    EXPECT_EQ(host->requests, 1) << "no second request while one is in flight";
    EXPECT_TRUE(a.heard.empty());

    Answer("1700000000");
    EXPECT_EQ(a.heard, (std::vector<std::pair<bool, int>>{{true, 1700000000}}));
    EXPECT_EQ(b.heard, a.heard);
    EXPECT_FALSE(manager.isRequestingNow());
}

TEST_F(ServerTimeManagerTest, AnswersAreCachedForTenMinutesOfDeviceTime) {
    ServerTimeManager& manager = *ServerTimeManager::Instance();
    Step();
    Answer("1700000000");
    const int before = host->requests;

    // At an age of 599 seconds the answer still counts: 1700000000 + 599 = 1700000599, and the
    // callback runs inside the call.
    engine::DeviceClock::Pin(5000 + 599);
    Caller cached;
    manager.GetServeTimestampAsync(cached.callback());
    EXPECT_EQ(cached.heard, (std::vector<std::pair<bool, int>>{{true, 1700000599}})) << "served at once";
    EXPECT_EQ(manager.GetServerTimestamp(), 1700000599);
    EXPECT_EQ(host->requests, before);

    // The limit itself is already too old. GetServerTimestamp then gives -1, while
    // GetCachedServerTimestamp goes on counting from the old answer.
    engine::DeviceClock::Pin(5000 + 600);
    EXPECT_EQ(manager.GetServerTimestamp(), -1);
    EXPECT_EQ(manager.GetCachedServerTimestamp(), 1700000600);
    Caller late;
    manager.GetServeTimestampAsync(late.callback());
    EXPECT_TRUE(late.heard.empty());
    EXPECT_EQ(host->requests, before + 1) << "an expired cache asks again";

    // A device clock that went back also expires the cache.
    Answer("1700001000");
    // The latest answer came with the clock near 5600, so its age is now negative, which must not
    // pass for fresh.
    engine::DeviceClock::Pin(5000);
    EXPECT_FALSE(manager.IsServerTimestampCached());
}

TEST_F(ServerTimeManagerTest, FailedAnswersReachTheCallersAsNotOk) {
    ServerTimeManager& manager = *ServerTimeManager::Instance();
    Step();
    // Zero, a negative number, a word and a number too large for 32 bits are all refused. A
    // failure caches nothing, so each turn waits for its own answer instead of being served at
    // once.
    for (const char* bad : {"0", "-5", "soon", "99999999999"}) {
        Caller c;
        manager.GetServeTimestampAsync(c.callback());
        Answer(bad);
        ASSERT_EQ(c.heard.size(), 1u) << bad;
        EXPECT_FALSE(c.heard[0].first) << bad;
        EXPECT_FALSE(manager.IsServerTimestampCached()) << bad;
    }
}

}  // namespace
