// The HTTP client against a real server on this machine.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/base64.h"
#include "engine/core/game_object.h"
#include "game/net/http_client.h"
#include "tests/game/net/loopback_server.h"
#include "tests/game/net/net_test.h"

namespace {

using mf::test::SeenRequest;

// What the callbacks saw of the client (which removes itself at the end of their frame).
struct Calls {
    // `post` is left out of answered(), because OnPost also fires for a request that never gets an
    // answer. `data` is optional so that no data and an empty body can be told apart.
    int success = 0, error = 0, post = 0;
    std::int32_t status = -1;
    std::optional<std::string> data;
    std::string errorMsg;
    bool answered() const { return success + error > 0; }
};

class HttpClientTest : public mf::test::NetTest {
protected:
    HttpClientTest() {
        auto answer = [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            res.set_content("ok", "text/plain");
        };
        auto& http = server.http();
        // The named routes come before the patterns that match every path. The server library
        // takes the first handler that fits, so in the other order /hold, /missing, /bytes and
        // /huge would all answer "ok".
        http.Get("/hold", [this](const httplib::Request& req, httplib::Response& res) {
            server.Hold(req);
            res.set_content("late", "text/plain");
        });
        http.Get("/missing", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        http.Get("/bytes", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            // The explicit size keeps the leading zero byte, and the split literal stops \x10 from
            // swallowing the letters after it.
            res.set_content(std::string("\x00\xFF\x10"
                                        "abc",
                                        6),
                            "application/octet-stream");
        });
        http.Get("/huge", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            // One byte over the cap, the smallest body that must be refused.
            res.set_content(std::string(HttpTransfers::MaxResponseBytes + 1, 'x'), "text/plain");
        });
        http.Get(R"(/.*)", answer);
        http.Post(R"(/.*)", answer);
        http.Put(R"(/.*)", answer);
        server.Start();
    }

    // The client is a component of `owner`, so the returned pointer is not the caller's to free
    // and must not be used once the answer has been handled.
    HttpClient* Client(HttpClientBuilder builder, Calls& calls) {
        return Watched(HttpClient::Create(*owner, std::move(builder)), calls);
    }
    static HttpClient* Watched(HttpClient* client, Calls& calls) {
        // Copies the results during the callback, the last moment at which the client is sure to
        // exist. `calls` is held by reference and has to outlive the request.
        auto keep = [client, &calls] {
            calls.status = client->Status;
            calls.data = client->Data;
            calls.errorMsg = client->ErrorMsg;
        };
        client->OnSuccess = [keep, &calls] {
            ++calls.success;
            keep();
        };
        client->OnError = [keep, &calls] {
            ++calls.error;
            keep();
        };
        client->OnPost = [&calls] { ++calls.post; };
        return client;
    }
    HttpClientBuilder At(const std::string& path) { return HttpClientBuilder(server.baseUrl()).Path(path); }
    // Sends and runs frames until the answer has been handled.
    void Answered(HttpClientBuilder builder, Calls& calls) {
        // OnSuccess and OnError are attached before Request() is called, so no outcome can be
        // missed.
        Client(std::move(builder), calls)->Request();
        EXPECT_TRUE(StepUntil([&] { return calls.answered(); }));
    }

    mf::test::LoopbackServer server;
    engine::GameObject* owner = engine::GameObject::Create("Requests");
};

TEST_F(HttpClientTest, UrlsArriveAsBuilt) {
    // The target is compared as it came over the wire and the parameters after the server decoded
    // them, so the encoding has to be right and also reversible. A line break travels as %0D%0A
    // and does not end the request line.
    const struct {
        const char* name;
        HttpClientBuilder builder;
        std::string target;
        httplib::Params params;  // as the server decodes them
    } cases[] = {
        {"segments", At("config").Path("tssca"), "/config/tssca", {}},
        {"a and vid", At("q").Param("a", 1).Param("vid", 7), "/q?a=1&vid=7", {{"a", "1"}, {"vid", "7"}}},
        {"breaking characters",
         At("q").Param("a&b=c", "d e#f?g").Param("name", "Zoë"),
         "/q?a%26b%3Dc=d%20e%23f%3Fg&name=Zo%C3%AB",
         {{"a&b=c", "d e#f?g"}, {"name", "Zoë"}}},
        {"a line break", At("q").Param("t", "x\r\ny"), "/q?t=x%0D%0Ay", {{"t", "x\r\ny"}}},
    };
    for (const auto& c : cases) {
        Calls calls;
        Answered(c.builder, calls);
        ASSERT_EQ(calls.success, 1) << c.name;
        // The last request is the one of this case, because each case waits for its answer before
        // the next is sent.
        const SeenRequest seen = server.seen().back();
        EXPECT_EQ(seen.target, c.target) << c.name;
        EXPECT_EQ(seen.params, c.params) << c.name;
    }
}

TEST_F(HttpClientTest, EachMethodSendsItsBodyAndHeaders) {
    // The content type goes out even with a GET, and an empty one removes the header instead of
    // sending it blank, also for a POST with a body. Only POST requests fire OnPost. A PUT may be
    // empty and is sent all the same.
    const struct {
        const char* name;
        HttpClientBuilder builder;
        const char* method;
        std::string body;
        std::string contentType;  // "" when the request has none
        int posts;
    } cases[] = {
        {"GET", At("get").Header("X-Game", "mergefront"), "GET", "", "application/json", 0},
        {"GET with an empty type", At("get").Header("X-Game", "mergefront").ContentType(""), "GET", "", "",
         0},
        {"POST body", At("post").Header("X-Game", "mergefront").Method(HttpMethod::Post).Body("{\"a\":1}"),
         "POST", "{\"a\":1}", "application/json", 1},
        {"POST body typed",
         At("post")
             .Header("X-Game", "mergefront")
             .Method(HttpMethod::Post)
             .Body("hi")
             .ContentType("text/plain"),
         "POST", "hi", "text/plain", 1},
        {"POST body untyped",
         At("post").Header("X-Game", "mergefront").Method(HttpMethod::Post).Body("hi").ContentType(""),
         "POST", "hi", "", 1},
        {"PUT bytes",
         At("put")
             .Header("X-Game", "mergefront")
             .Method(HttpMethod::Put)
             .Bytes(std::string("\x01\x00\xFE", 3))
             .ContentType("application/octet-stream"),
         "PUT", std::string("\x01\x00\xFE", 3), "application/octet-stream", 0},
        {"PUT nothing", At("put").Header("X-Game", "mergefront").Method(HttpMethod::Put), "PUT", "",
         "application/json", 0},
    };
    for (const auto& c : cases) {
        Calls calls;
        Answered(c.builder, calls);
        ASSERT_EQ(calls.success, 1) << c.name;
        EXPECT_EQ(calls.post, c.posts) << c.name;
        EXPECT_EQ(calls.status, 200) << c.name;
        EXPECT_EQ(calls.data, "ok") << c.name;
        const SeenRequest seen = server.seen().back();
        EXPECT_EQ(seen.method, c.method) << c.name;
        EXPECT_EQ(seen.body, c.body) << c.name;
        auto type = seen.headers.find("Content-Type");
        // A missing header is read as an empty text, which is how the table writes "none".
        EXPECT_EQ(type == seen.headers.end() ? "" : type->second, c.contentType) << c.name;
        auto game = seen.headers.find("X-Game");
        EXPECT_EQ(game == seen.headers.end() ? "" : game->second, "mergefront") << c.name;
        // An Expect header would ask the server for an interim answer before the body is sent.
        EXPECT_EQ(seen.headers.count("Expect"), 0u) << c.name;
    }
}

TEST_F(HttpClientTest, AMultipartPostSendsItsSections) {
    Calls calls;
    // The first part has no file name or type and arrives as a plain field; the second carries
    // both. The builder's default type, application/json, must not replace the multipart one here,
    // or the server could not split the body.
    Answered(At("form")
                 .Method(HttpMethod::Post)
                 .MultiPartBody({"player", "Ada", "", ""})
                 .MultiPartBody({"shot", std::string("\x89PNG", 4), "shot.png", "image/png"}),
             calls);
    ASSERT_EQ(calls.success, 1);
    EXPECT_EQ(calls.post, 1);
    const SeenRequest seen = server.seen().back();
    ASSERT_TRUE(seen.multipart) << "the type keeps the boundary between the parts";
    ASSERT_EQ(seen.files.count("player"), 1u);
    EXPECT_EQ(seen.files.find("player")->second.content, "Ada");
    ASSERT_EQ(seen.files.count("shot"), 1u);
    EXPECT_EQ(seen.files.find("shot")->second.content, std::string("\x89PNG", 4));
    EXPECT_EQ(seen.files.find("shot")->second.filename, "shot.png");
    EXPECT_EQ(seen.files.find("shot")->second.content_type, "image/png");
}

TEST_F(HttpClientTest, FailuresEndInOnErrorWithoutData) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(mf::test::ClosedPort());
    // The status tells how far a request got. It is 0 when no HTTP answer came, but 404 or 200
    // when the answer began and was then refused. "onnect" fits the word with a small or a capital
    // first letter. An empty errorHas matches every message, so that case relies on the separate
    // check that the message is not empty.
    const struct {
        const char* name;
        HttpClientBuilder builder;
        double timeOut;
        int status;
        std::string errorHas;
    } cases[] = {
        {"an error status", At("missing"), HttpClient::TIME_OUT, 404, "HTTP/1.1 404 Not Found"},
        {"a closed port", HttpClientBuilder(closed).Path("x"), HttpClient::TIME_OUT, 0, "onnect"},
        {"an answer later than the time-out", At("hold"), 0.2, 0, "timed out"},
        {"an answer beyond the size cap", At("huge"), HttpClient::TIME_OUT, 200, "larger than"},
        {"a scheme other than http and https", HttpClientBuilder("file:///etc/hostname"),
         HttpClient::TIME_OUT, 0, "not supported"},
        {"no address at all", HttpClientBuilder("").Path("config/tssca"), HttpClient::TIME_OUT, 0, ""},
    };
    for (const auto& c : cases) {
        Calls calls;
        HttpClient* client = Client(c.builder, calls);
        // Set before Request() so that the wait of 0.2 seconds applies to this request; the held
        // route would not answer within it.
        client->timeOutSeconds = c.timeOut;
        client->Request();
        ASSERT_TRUE(StepUntil([&] { return calls.answered(); })) << c.name;
        EXPECT_EQ(calls.error, 1) << c.name;
        EXPECT_EQ(calls.success, 0) << c.name;
        EXPECT_EQ(calls.status, c.status) << c.name;
        // Even the oversized answer with status 200 hands over no part of its body.
        EXPECT_FALSE(calls.data.has_value()) << c.name;
        EXPECT_FALSE(calls.errorMsg.empty()) << c.name;
        EXPECT_NE(calls.errorMsg.find(c.errorHas), std::string::npos) << c.name << ": " << calls.errorMsg;
        EXPECT_TRUE(Logged("HTTP request failed: " + calls.errorMsg)) << c.name;
        EXPECT_EQ(owner->GetComponent<HttpClient>(), nullptr) << c.name << ": removed after its callback";
    }
    EXPECT_EQ(HttpClient::TIME_OUT, 15);
}

TEST_F(HttpClientTest, RequestTwiceSendsOneRequestAndTheClientRemovesItself) {
    Calls calls;
    HttpClient* client = Client(At("once"), calls);
    client->Request();
    // Has no effect, because the first call has already marked the client as started.
    client->Request();
    EXPECT_TRUE(client->isStartRequest);
    ASSERT_TRUE(StepUntil([&] { return calls.answered(); }));
    // Frames beyond the answer, so that a second request would have time to reach the server and
    // be counted.
    StepRealFrames(10);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(calls.success, 1);
    EXPECT_EQ(owner->GetComponent<HttpClient>(), nullptr);
}

TEST_F(HttpClientTest, NoCallbackOnceTheObjectIsDestroyedOrDeactivatedInFlight) {
    // Destroying and deactivating must both cancel the request, though only the deactivated object
    // can come back later.
    for (const bool destroy : {true, false}) {
        engine::GameObject* requester = engine::GameObject::Create("Requester");
        // The server's count carries over from the first pass, so the second waits for it to grow
        // and not for a fixed number.
        const int before = server.requestCount();
        Calls calls;
        Watched(HttpClient::Create(*requester, At("hold")), calls)->Request();
        // The request has to be at the server first; otherwise the test would only show that an
        // unsent request stays silent.
        ASSERT_TRUE(StepUntil([&] { return server.requestCount() > before; }));
        if (destroy)
            engine::Destroy(requester);
        else
            requester->SetActive(false);
        Step(2);  // the routine ends with the frame, and the transport drops its request at the next
        EXPECT_EQ(HttpTransfers::Current().inFlight(), 0u) << "the request is dropped";
        // The server now answers a request nobody waits for, and the frames after it would reveal
        // a late callback.
        server.Release();
        StepRealFrames(20);
        EXPECT_FALSE(calls.answered()) << (destroy ? "destroyed" : "deactivated");
        if (!destroy) {
            // Activating the object again must not resume the dropped request or deliver its
            // answer.
            requester->SetActive(true);
            StepRealFrames(5);
            EXPECT_FALSE(calls.answered()) << "nor after the object is active again";
        }
    }
}

TEST_F(HttpClientTest, IsEncodeDeliversTheBodyAsBase64) {
    Calls calls;
    HttpClient* client = Client(At("bytes"), calls);
    // Set before the request starts. The six bytes 00 FF 10 61 62 63 become the text AP8QYWJj, so
    // binary data reaches the callback as plain characters.
    client->IsEncode = true;
    client->Request();
    ASSERT_TRUE(StepUntil([&] { return calls.answered(); }));
    EXPECT_EQ(calls.data, engine::Base64::Encode(std::string("\x00\xFF\x10"
                                                             "abc",
                                                             6)));
}

// With no body, bytes or parts the POST stops after OnPost: nothing is sent, and neither OnSuccess
// nor OnError follows. A caller that waits for one of them would wait forever.
TEST_F(HttpClientTest, APostWithNothingToSendIsNotSent) {
    Calls calls;
    HttpClient* client = Client(At("post").Method(HttpMethod::Post), calls);
    client->Request();
    // A fixed number of frames, since there is no event to wait for.
    StepRealFrames(20);
    EXPECT_EQ(calls.post, 1);
    EXPECT_FALSE(calls.answered());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpClientTest, AHeaderThatWouldBreakTheRequestIsNotSent) {
    Calls calls;
    // The line break in the value would start a header of its own. The whole X-Evil header is left
    // out, not shortened at the break, and the request goes on with the others.
    Answered(At("get").Header("X-Evil", "a\r\nX-Injected: 1").Header("X-Fine", "1"), calls);
    ASSERT_EQ(calls.success, 1);
    const SeenRequest seen = server.seen().back();
    EXPECT_EQ(seen.headers.count("X-Injected"), 0u);
    EXPECT_EQ(seen.headers.count("X-Evil"), 0u);
    EXPECT_EQ(seen.headers.count("X-Fine"), 1u);
    // The log is where the dropped header shows up; the callbacks report an ordinary success.
    EXPECT_TRUE(Logged("would break the request"));
}

}  // namespace
