// API calls through a real loopback server and the real desktop host (its "Basic-Info" header, its analytics
// file).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/game_object.h"
#include "game/core/reg.h"
#include "game/desktop/analytics_log.h"
#include "game/desktop/desktop_host.h"
#include "game/foundation/drovane/time_util.h"
#include "game/foundation/drovane/zorvan_util.h"
#include "game/net/base_api.h"
#include "game/net/simple_cache.h"
#include "game/net/text_shifter.h"
#include "tests/game/net/loopback_server.h"
#include "tests/game/net/net_test.h"
#include "tests/support/file_bytes.h"

namespace {

using mf::test::SeenRequest;

// Whatever reached the API's callbacks.
struct Outcome {
    // Every callback adds to one counter and overwrites `text`, so calls() tells whether anything
    // arrived and also whether more than one thing did. `code` stays -1 unless OnError runs.
    int successes = 0, errors = 0, restores = 0;
    std::string text;  // the JSON, the error text or the cached text
    std::int32_t code = -1;
    int calls() const { return successes + errors + restores; }
};

class BaseApiTest : public mf::test::NetTest {
protected:
    BaseApiTest() {
        DesktopHost::Register();
        Core::Reg::PlatformAPI().Initialize();
        // Registered before the pattern below, which also matches /api/hold. The server library
        // tries handlers in the order they were added, so the other way round the request would be
        // answered at once.
        server.http().Get("/api/hold", [this](const httplib::Request& req, httplib::Response& res) {
            server.Hold(req);
            res.set_content(R"({"code":0})", "application/json");
        });
        server.http().Get(R"(/api/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            // Handlers run on the server's threads while Serve() writes the map from the test's
            // thread, so both take the lock.
            std::lock_guard guard(lock);
            // A path that was never served gets an empty body here, which an API reports as an
            // error and not as a missing page.
            res.set_content(answers[req.path], "application/json");
        });
        server.Start();
    }
    void Serve(const std::string& path, const std::string& body) {
        std::lock_guard guard(lock);
        answers["/api/" + path] = body;
    }
    HttpClientBuilder At(const std::string& path) {
        return HttpClientBuilder(server.baseUrl()).Path("api").Path(path);
    }

    // An API whose callbacks fill `outcome`; the test keeps no reference to it.
    std::shared_ptr<BaseAPI> Api(Outcome& outcome) {
        // The callbacks hold `outcome` by reference, so it has to outlive the request and not just
        // the returned pointer.
        auto api = std::make_shared<BaseAPI>(*owner);
        api->OnSuccess = [&outcome](const std::string& json) {
            ++outcome.successes;
            outcome.text = json;
        };
        api->OnError = [&outcome](const std::string& error, std::int32_t code) {
            ++outcome.errors;
            outcome.text = error;
            outcome.code = code;
        };
        api->OnCacheRestore = [&outcome](const std::string& cached) {
            ++outcome.restores;
            outcome.text = cached;
        };
        return api;
    }
    // Sends one request and waits for its callback. The two further frames give a second callback
    // the chance to show up before the count is checked, and they run while the local `outcome`
    // that the callbacks write to still exists.
    Outcome Send(HttpClientBuilder builder, bool saveCache = false, bool force = false) {
        Outcome outcome;
        auto api = Api(outcome);
        api->IsSaveCache = saveCache;
        api->ForceRequest = force;
        api->SendRequest(std::move(builder));
        api.reset();  // the request keeps its API alive
        EXPECT_TRUE(StepUntil([&] { return outcome.calls() > 0; }));
        StepRealFrames(2);
        EXPECT_EQ(outcome.calls(), 1) << "exactly one callback";
        return outcome;
    }
    int AnalyticsLines(const std::string& fragment) const {
        const std::string log = mf::test::FileBytes(Desktop::AnalyticsLog::Path());
        int lines = 0;
        // Moves on by one character after each hit, so this counts occurrences. That equals the
        // number of lines as long as the fragment appears at most once in a line.
        for (std::size_t at = log.find(fragment); at != std::string::npos; at = log.find(fragment, at + 1))
            ++lines;
        return lines;
    }

    mf::test::LoopbackServer server;
    std::mutex lock;
    std::map<std::string, std::string> answers;
    // The scene object that carries the HTTP clients of the requests; destroying it ends them.
    engine::GameObject* owner = engine::GameObject::Create("Api");
};

TEST_F(BaseApiTest, TheEnvelopeDecidesBetweenSuccessAndError) {
    const char* const parseEvent = R"("category":"api","action":"parse error","label":"")";
    // Only a positive code is an error; zero, a negative, null or missing code is a success. The
    // code must be a whole number of 32 bits: 2147483647 is passed on, while 2147483648, 1.5 and
    // "5" are parse errors. A bad part elsewhere spoils the whole answer, as with 1e999, which no
    // double can hold, even beside code 0.
    const struct {
        const char* body;
        bool success;
        std::string error;
        std::int32_t code;
    } cases[] = {
        {R"({"code":0,"data":{"ts":5}})", true, "", 0},
        {R"({"data":{"ts":5}})", true, "", 0},
        {R"({"code":-3,"msg":"odd but not an error"})", true, "", 0},
        {R"({"code":null,"msg":null,"data":1})", true, "", 0},
        {R"({"code":5,"msg":"x"})", false, "x", 5},
        {R"({"code":2147483647})", false, "", 2147483647},
        {"", false, "Data is empty!", 0},
        {"not json", false, "Parse error", 0},
        {"[1,2]", false, "Parse error", 0},
        {R"({"code":"5","msg":"x"})", false, "Parse error", 0},
        {R"({"code":1.5})", false, "Parse error", 0},
        {R"({"code":2147483648})", false, "Parse error", 0},
        {R"({"code":5,"msg":["x"]})", false, "Parse error", 0},
        {R"({"code":0,"data":1e999})", false, "Parse error", 0},
    };
    // The analytics file keeps growing across the cases, so the running total is compared.
    // Successes, empty answers and errors with a code of their own must leave it unchanged.
    int parseErrors = 0;
    for (const auto& c : cases) {
        Serve("e", c.body);
        const Outcome outcome = Send(At("e"));
        EXPECT_EQ(outcome.successes, c.success ? 1 : 0) << c.body;
        EXPECT_EQ(outcome.text, c.success ? std::string(c.body) : c.error) << c.body;
        // A success never writes `code`, which would still be -1 here.
        if (!c.success) {
            EXPECT_EQ(outcome.code, c.code) << c.body;
        }
        if (c.error == "Parse error") ++parseErrors;
        EXPECT_EQ(AnalyticsLines(parseEvent), parseErrors)
            << c.body << ": one analytics event per parse error";
    }
}

TEST_F(BaseApiTest, TheDeviceHeaderAndTheContentTypeGoWithEveryRequest) {
    Serve("h", R"({"code":0})");
    // A header set by the caller has to survive next to the ones the API adds.
    Send(At("h").Header("X-First", "1"));
    const SeenRequest seen = server.seen().back();
    ASSERT_EQ(seen.headers.count(BaseAPI::BasicInfoHeader), 1u);
    EXPECT_EQ(seen.headers.find(BaseAPI::BasicInfoHeader)->second, DesktopHost::BasicInfo());
    EXPECT_EQ(seen.headers.find("Content-Type")->second, "application/json");
    EXPECT_EQ(seen.headers.find("X-First")->second, "1");
}

TEST_F(BaseApiTest, TransportErrorsReachOnErrorWithCodeZero) {
    // Nothing listens on this port, so the failure comes from the connection and there is no
    // envelope to take a code from.
    const Outcome outcome =
        Send(HttpClientBuilder("http://127.0.0.1:" + std::to_string(mf::test::ClosedPort())).Path("x"));
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_TRUE(Logged("Error>>>>>>>" + outcome.text));
}

TEST_F(BaseApiTest, AScrambledAnswerIsUnscrambledAndCachedAsReceived) {
    const std::string json = R"({"code":0,"data":{"word":"hello"}})";
    // The server sends the scrambled text, and OnSuccess must get the plain JSON back because
    // IsEncrypted is set.
    Serve("s", TextShifter::eudd(json));
    Outcome outcome;
    auto api = Api(outcome);
    api->IsEncrypted = true;
    api->IsSaveCache = true;
    api->SendRequest(At("s"));
    ASSERT_TRUE(StepUntil([&] { return outcome.calls() > 0; }));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.text, json);
    // The entry holds the text as it came over the network, with a line end added, and not the
    // unscrambled JSON.
    EXPECT_EQ(SimpleCache::Instance()->ReadCache(BaseAPI::GetCacheFileName(At("s"))),
              TextShifter::eudd(json) + "\n");
}

TEST_F(BaseApiTest, ACachedAnswerIsRestoredWithTheServerStoppedAndVidDoesNotCount) {
    Serve("c", R"({"code":0,"data":{"n":1}})");
    const Outcome first = Send(At("c").Param("a", 1).Param("vid", 1), true);
    ASSERT_EQ(first.successes, 1);
    // The key is the MD5 of the URL built without "vid". For a=1 and vid=2 that is the URL ending
    // in /api/c?a=1, the same as for vid=1, so both share one entry.
    EXPECT_EQ(BaseAPI::GetCacheFileName(At("c").Param("a", 1).Param("vid", 2)),
              Drovane::ZorvanUtil::Md5Sum(server.baseUrl() + "/api/c?a=1"));
    EXPECT_EQ(BaseAPI::GetCacheFileName(At("c").Param("a", 1).Param("vid", 1)),
              BaseAPI::GetCacheFileName(At("c").Param("a", 1).Param("vid", 2)));
    // From here on a request that goes to the network ends in an error, which tells it apart from
    // a restore.
    server.Stop();

    // Answered at once from the cache, without the network: another "vid" is the same request.
    Outcome restored;
    auto api = Api(restored);
    api->IsSaveCache = true;
    api->SendRequest(At("c").Param("a", 1).Param("vid", 2));
    // Checked without running a frame: the restore happens inside SendRequest, so callers must be
    // ready for a callback before that call returns.
    EXPECT_EQ(restored.restores, 1);
    EXPECT_EQ(restored.text, std::string(R"({"code":0,"data":{"n":1}})") + "\n");
    EXPECT_TRUE(Logged("CacheRestore>>>>>>>" + restored.text));
    // A request would have put an HttpClient on the owner.
    EXPECT_EQ(owner->GetComponent<HttpClient>(), nullptr) << "no request was made";

    // Another parameter is another request; ForceRequest always asks the network.
    EXPECT_EQ(Send(At("c").Param("a", 2), true).errors, 1);
    // An entry for a=1 exists, yet forcing the request passes it by and meets the stopped server.
    EXPECT_EQ(Send(At("c").Param("a", 1).Param("vid", 3), true, true).errors, 1);
    // Only the first request ever reached the server.
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(BaseApiTest, ErrorAnswersAreNotCachedAndAnUnreadableOneClearsTheEntry) {
    Serve("x", R"({"code":7,"msg":"busy"})");
    // Both calls allow caching, so a kept error would show up as a restore the second time and
    // leave the request count at 1.
    EXPECT_EQ(Send(At("x"), true).code, 7);
    EXPECT_EQ(Send(At("x"), true).code, 7) << "asked again: the error was not kept";
    EXPECT_EQ(server.requestCount(), 2);

    Serve("x", R"({"code":0})");
    EXPECT_EQ(Send(At("x"), true).successes, 1);
    const std::string key = BaseAPI::GetCacheFileName(At("x"));
    ASSERT_TRUE(SimpleCache::Instance()->ReadCache(key).has_value());
    Serve("x", "garbage");
    // Forced, because the entry saved just above would otherwise be restored and the garbage never
    // fetched.
    EXPECT_EQ(Send(At("x"), true, true).text, "Parse error");
    // The failed parse removes the older good entry as well, so the next call has to ask the
    // network again.
    EXPECT_EQ(SimpleCache::Instance()->ReadCache(key), std::nullopt);
}

TEST_F(BaseApiTest, ExpiredSetsTheLifetimeOfTheEntry) {
    Serve("t", R"({"code":0})");
    // A positive value is taken as seconds; zero and negative values fall back to the default
    // lifetime.
    const struct {
        std::int32_t expired;
        std::int32_t lifetime;
    } cases[] = {{60, 60}, {0, SimpleCache::DEFAULT_CACHE_TIME}, {-5, SimpleCache::DEFAULT_CACHE_TIME}};
    for (const auto& c : cases) {
        Outcome outcome;
        auto api = Api(outcome);
        api->IsSaveCache = true;
        // All cases use the same path. Without forcing, the entry stored for 60 seconds by the
        // first case would answer the second, and no new expiry would be written.
        api->ForceRequest = true;
        api->Expired = c.expired;
        const std::int32_t before = Drovane::TimeUtil::GetCurrentUnixTimeStamp();
        api->SendRequest(At("t"));
        ASSERT_TRUE(StepUntil([&] { return outcome.calls() > 0; }));
        const std::int32_t after = Drovane::TimeUtil::GetCurrentUnixTimeStamp();
        const std::int32_t* expiry =
            SimpleCache::Instance()->cacheFileDic().Find(BaseAPI::GetCacheFileName(At("t")));
        ASSERT_NE(expiry, nullptr);
        // The entry is stamped between the two clock readings, so its expiry lies between each of
        // them plus the lifetime. With 60 and readings of 100 and 101, that is 160 to 161.
        EXPECT_GE(*expiry, before + c.lifetime) << c.expired;
        EXPECT_LE(*expiry, after + c.lifetime) << c.expired;
    }
}

TEST_F(BaseApiTest, NoCallbackOnceTheSceneObjectIsGoneAndTheApiIsReleased) {
    Outcome outcome;
    std::weak_ptr<BaseAPI> watched;
    {
        // The block ends the test's own reference, leaving the request as what keeps the API
        // alive.
        auto api = Api(outcome);
        watched = api;
        api->SendRequest(At("hold"));
    }
    EXPECT_FALSE(watched.expired()) << "kept by its request";
    // Waits until the server holds the request, so that the object is destroyed with a request
    // really in flight and not before it was sent.
    ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 1; }));
    engine::Destroy(owner);
    // Lets the destruction take effect before the held answer is let go.
    Step();
    server.Release();
    // Gives the late answer time to arrive, so a callback that still fired would be seen.
    StepRealFrames(20);
    EXPECT_EQ(outcome.calls(), 0);
    EXPECT_TRUE(watched.expired()) << "released with the client";
}

}  // namespace
