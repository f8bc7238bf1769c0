// The trusted time from the game's API server (the real one, served in this process on loopback), and the
// desktop host's time when that server cannot answer.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/core/settings.h"
#include "game/core/reg.h"
#include "game/desktop/desktop_host.h"
#include "game/net/api_synctime.h"
#include "game/net/sync_data.h"
#include "tests/game/net/loopback_server.h"
#include "tests/game/net/net_test.h"
#include "tools/api_server/api_server.h"

namespace {

// One day in seconds. A time taken from the system clock by mistake would fall 86400 below the
// lower bounds the tests check.
constexpr std::int64_t kOffset = 86400;
constexpr std::int64_t kHostTime = 1000000000;  // far from both the system's and the server's clocks

// mergefront-api's routes on a free port of 127.0.0.1, serving from a thread.
class TimeServer {
public:
    TimeServer() : server(kOffset, {}) {
        port = server.Bind("127.0.0.1", 0);
        // Bind comes before the thread starts, so `port` already has its final value when a test
        // calls baseUrl().
        thread = std::thread([this] { server.Listen(); });
    }
    ~TimeServer() {
        // Listen() occupies the thread, so Stop() has to come before the join, which would
        // otherwise wait without end. A std::thread destroyed while still joinable ends the
        // process.
        server.Stop();
        thread.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

    MergefrontApi::ApiServer server;
    int port = -1;
    std::thread thread;
};

class ApiSynctimeTest : public mf::test::NetTest {
protected:
    ApiSynctimeTest() {
        DesktopHost::Register();
        DesktopHost::SetClock(kHostTime);
        Core::Reg::PlatformAPI().Initialize();
    }
    static std::int64_t SystemSeconds() {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    // Starts SyncData, which asks for the time, and runs frames until it is synced.
    std::int64_t SyncedTime() {
        SyncData::Instance();
        // EXPECT and not ASSERT, because a gtest ASSERT cannot be used in a function that returns
        // a value. After a time-out the unsynced value is returned and the caller's bounds fail
        // too.
        EXPECT_TRUE(StepUntil([] { return SyncData::syncedTimestamp() > 0; }));
        return SyncData::syncedTimestamp();
    }

    TimeServer timeServer;
};

TEST_F(ApiSynctimeTest, TheServerAnswersTheTimeInItsEnvelope) {
    std::string answer;
    auto api = std::make_shared<ApiSynctime>(*engine::GameObject::Create("Api"));
    EXPECT_TRUE(api->ForceRequest);
    EXPECT_FALSE(api->IsSaveCache);
    api->OnSuccess = [&answer](const std::string& json) { answer = json; };
    engine::Settings::Set(HttpClientBuilder::BaseUrlSetting, timeServer.baseUrl());
    const std::int64_t before = SystemSeconds();
    api->Request();
    // Drops the test's only reference while the request is under way; the answer still has to
    // reach OnSuccess.
    api.reset();
    ASSERT_TRUE(StepUntil([&] { return !answer.empty(); }));
    const auto json = nlohmann::json::parse(answer);
    EXPECT_EQ(json.at("code"), 0);
    const std::int64_t ts = json.at("data").at("ts").get<std::int64_t>();
    // The server stamps its answer somewhere between the two clock readings. With `before` at 1000
    // and the answer made at 1001, ts is 87401, which lies between 87400 and the later reading
    // plus 86400.
    EXPECT_GE(ts, before + kOffset);
    EXPECT_LE(ts, SystemSeconds() + kOffset);
}

TEST_F(ApiSynctimeTest, WithAServerTheTrustedTimeFollowsIt) {
    engine::Settings::Set(HttpClientBuilder::BaseUrlSetting, timeServer.baseUrl());
    const std::int64_t before = SystemSeconds();
    const std::int64_t synced = SyncedTime();
    EXPECT_GE(synced, before + kOffset);
    EXPECT_LE(synced, SystemSeconds() + kOffset);
    // Read after the sync, so the running server time may equal the synced value or have moved on,
    // but not lie behind it.
    EXPECT_GE(SyncData::Instance()->GetServerTimestamp(), synced);
}

TEST_F(ApiSynctimeTest, WhenTheServerCannotAnswerTheHostsTimeIsUsed) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(mf::test::ClosedPort());
    const struct {
        const char* name;
        std::string url;
    } cases[] = {
        {"a closed port", closed},
        {"a path the server does not have", timeServer.baseUrl() + "/elsewhere"},
        {"no API server configured", ""},
    };
    for (const auto& c : cases) {
        // Each case starts over, since a timestamp synced by the case before would satisfy
        // SyncedTime() at once. The host and its clock are then set up again as in the fixture's
        // constructor.
        Restart();
        DesktopHost::Register();
        DesktopHost::SetClock(kHostTime);
        Core::Reg::PlatformAPI().Initialize();
        // The case without a server leaves the setting untouched instead of storing an empty text.
        if (!c.url.empty()) engine::Settings::Set(HttpClientBuilder::BaseUrlSetting, c.url);
        const std::int64_t synced = SyncedTime();
        EXPECT_GE(synced, kHostTime) << c.name;
        // The host's clock may run on while the failed request is awaited, hence up to 60 seconds
        // of leeway.
        EXPECT_LE(synced, kHostTime + 60) << c.name;
    }
}

TEST_F(ApiSynctimeTest, OneRequestAtATimeWhileUnsynced) {
    mf::test::LoopbackServer slow;
    slow.http().Get("/config/tssca", [&slow](const httplib::Request& req, httplib::Response& res) {
        // Keeps the answer back until Release(), so the test can look at SyncData with its request
        // still open.
        slow.Hold(req);
        res.set_content(R"({"code":0,"data":{"ts":1767225600}})", "application/json");
    });
    slow.Start();
    engine::Settings::Set(HttpClientBuilder::BaseUrlSetting, slow.baseUrl());
    SyncData& sync = *SyncData::Instance();
    ASSERT_TRUE(StepUntil([&] { return slow.requestCount() == 1; }));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sync.GetServerTimestamp(), -1) << "unsynced while the server thinks";
    // Gives a wrongly sent second request time to reach the server before the count is checked
    // again.
    StepRealFrames(5);
    EXPECT_EQ(slow.requestCount(), 1) << "the reads wait for the request in flight";
    slow.Release();
    ASSERT_TRUE(StepUntil([] { return SyncData::syncedTimestamp() > 0; }));
    // An exact match is possible because the server sends a fixed ts. The host's clock would have
    // given a value near 1000000000.
    EXPECT_EQ(SyncData::syncedTimestamp(), 1767225600) << "the host was not asked meanwhile";
}

}  // namespace
