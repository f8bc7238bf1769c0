#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/base64.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "game/core/reg.h"
#include "game/foundation/time_util.h"
#include "game/net/sync_data.h"
#include "game/platform/android_api.h"
#include "game/platform/host_messages.h"
#include "game/platform/platform_hosts.h"
#include "tests/support/engine_fixture.h"

namespace {

// Activity and utility classes of a host that counts time requests (answering them with `answer` when it
// has one) and hands EUD its text back.
class TimeHost : public HostClass {
public:
    int syncRequests = 0;
    std::optional<std::string> answer;
    HostValue CallStatic(const std::string& method, const std::vector<HostValue>& args) override {
        if (method == "syncTimestamp") {
            ++syncRequests;
            if (answer) HostMessages::Post(SyncData::ObjectName, SyncData::AnswerMethod, *answer);
        }
        if (method == "EUD") {
            auto text = engine::Base64::Decode(HostValues::ToString(args.at(0)));
            return text && *text != "undecodable" ? HostValue(*text) : HostValue{};
        }
        return {};
    }
};

class SyncDataTest : public mf::test::EngineTest {
protected:
    SyncDataTest() {
        setenv("TZ", "UTC0", 1);
        tzset();
        PlatformHosts::Register(Core::Reg::GetJavaClassName(AndroidAPI::ActivityClassName), host);
        PlatformHosts::Register(Core::Reg::GetJavaClassName(AndroidAPI::UtilityClassName), host);
        Core::Reg::PlatformAPI().Initialize();
    }
    ~SyncDataTest() override {
        unsetenv("TZ");
        tzset();
    }
    // Frames of half a second keep the engine's real time exact in binary.
    void Answer(const std::string& text) {
        HostMessages::Post(SyncData::ObjectName, SyncData::AnswerMethod, text);
        Step(1, 0.5);
    }
    std::shared_ptr<TimeHost> host = std::make_shared<TimeHost>();
    SyncData& sync = *SyncData::Instance();
};

TEST_F(SyncDataTest, UnsyncedReadsAskTheHostEachTime) {
    Step();
    EXPECT_EQ(host->syncRequests, 1) << "it asks when it starts";
    EXPECT_EQ(sync.GetServerTimestamp(), -1);
    EXPECT_EQ(Foundation::TimeUtil::GetServerTimestamp(), -1);
    EXPECT_EQ(host->syncRequests, 3);

    engine::DeviceClock::Pin(1767225570);
    EXPECT_EQ(sync.ServerTime().ToString(), "2025-12-31T23:59:30+00:00")
        << "the device's local time meanwhile";
    EXPECT_EQ(sync.ServerTime().kind, Drovane::DateTimeKind::Local);
}

TEST_F(SyncDataTest, SyncedTimeAdvancesOnTheStopwatchAndRoundsHalvesToEven) {
    Answer("1000");
    EXPECT_TRUE(Logged("On server time synced: 1000"));
    EXPECT_EQ(SyncData::syncedTimestamp(), 1000);
    engine::DeviceClock::Pin(1e9);  // the device clock has no say
    Step(1, 90.5);
    EXPECT_EQ(sync.GetServerTimestamp(), 1090);
    Step(1, 1.0);
    EXPECT_EQ(sync.GetServerTimestamp(), 1092);
    EXPECT_EQ(Foundation::TimeUtil::GetServerTimestamp(), 1092);
    EXPECT_EQ(sync.ServerTime().ToString(), "1970-01-01T00:18:12+00:00");

    // A scene change replaces the instance; the trusted time goes on.
    engine::DestroyImmediate(&sync.gameObject());
    Step(1, 1.5);
    EXPECT_EQ(SyncData::Instance()->GetServerTimestamp(), 1093);

    // A later answer re-bases the time; garbage leaves it; 0 means not synced again.
    const int requests = host->syncRequests;
    Answer("5000");
    EXPECT_EQ(Foundation::TimeUtil::GetServerTimestamp(), 5000);
    Answer("50O0");
    EXPECT_TRUE(Logged("is not a number"));
    EXPECT_EQ(Foundation::TimeUtil::GetServerTimestamp(), 5000);
    Answer("0");
    EXPECT_EQ(Foundation::TimeUtil::GetServerTimestamp(), -1);
    EXPECT_GT(host->syncRequests, requests);
}

TEST_F(SyncDataTest, ServerApiResponsesSyncOrFallBackToTheHostsTime) {
    engine::DeviceClock::Pin(777);  // the device clock has no say here either
    host->answer = "888";
    Step(2);  // the start's own sync and its answer
    const struct {
        const char* response;
        std::int64_t synced;
    } cases[] = {
        {R"({"code":0,"data":{"ts":"1767225600"}})", 1767225600},
        {R"({"data":{"ts":1767225601}})", 1767225601},
        {R"({"data":{"ts":"later"}})", 888},
        {R"({"data":{"ts":99999999999}})", 888},
        {R"({"data":{}})", 888},
        {R"({"data":[1,2]})", 888},
        {"not json", 888},
        {"undecodable", 888},
        {R"({"code":0})", 0},  // no "data": nothing happens
    };
    for (const auto& c : cases) {
        sync.SaveTimestampAndWatch("0");
        sync.OnSuccess(c.response);
        Step();  // the host answers a frame later
        EXPECT_EQ(SyncData::syncedTimestamp(), c.synced) << c.response;
    }
    sync.SaveTimestampAndWatch("0");
    sync.OnError("timeout", 0);
    Step();
    EXPECT_EQ(SyncData::syncedTimestamp(), 888);
    sync.SaveTimestampAndWatch("0");
    sync.Request();  // no API server is configured: it ends as a failed request does
    Step();
    EXPECT_EQ(SyncData::syncedTimestamp(), 888);
}

TEST_F(SyncDataTest, AnswersBeyondThe32BitRangeAreRefused) {
    Answer("1000");
    for (const char* beyond : {"99999999999", "2147483648", "-2147483649"}) {
        EXPECT_FALSE(sync.SaveTimestampAndWatch(beyond)) << beyond;
        EXPECT_EQ(SyncData::syncedTimestamp(), 1000) << beyond << ": the previous sync stays";
    }
    EXPECT_TRUE(Logged("beyond the 32-bit range"));
    EXPECT_TRUE(sync.SaveTimestampAndWatch("2147483647"));
    EXPECT_EQ(sync.GetServerTimestamp(), 2147483647);
}

}  // namespace
