// mergefront-api against requests no game sends: each is answered at once with its status and the
// connection closed, and a head that comes too slowly is cut off at the request deadline (5 seconds).

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/support/background_process.h"
#include "tests/support/raw_connection.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

long long MillisSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(ApiServerMalformedTest, EachIsAnsweredAtOnceWithItsStatus) {
    mf::test::ApiServerProcess api(MF_API_SERVER_BINARY);
    ASSERT_GT(api.port, 0) << api.process.err();
    const std::string host = "Host: 127.0.0.1\r\n";
    const struct {
        const char* name;
        std::string request;
        int status;
        bool closes;
    } cases[] = {
        {"garbage", "\x16\x03\x01 hello there\r\n\r\n", 400, true},
        {"HTTP/0.9 with a complete head", "GET /config/tssca\r\n\r\n", 400, true},
        {"a field without a colon", "GET /config/tssca HTTP/1.1\r\n" + host + "Nonsense\r\n\r\n", 400, true},
        {"a target that is no path", "GET config HTTP/1.1\r\n" + host + "\r\n", 400, true},
        {"a negative Content-Length", "GET /config/tssca HTTP/1.1\r\n" + host + "Content-Length: -1\r\n\r\n",
         400, true},
        {"a broken chunk", "GET /config/tssca HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\nzz\r\n",
         400, true},
        {"an unknown method", "BREW /config/tssca HTTP/1.1\r\n" + host + "\r\n", 405, false},
        // The body that never comes is not waited for: no body changes the answer.
        {"a POST whose body never comes",
         "POST /config/tssca HTTP/1.1\r\n" + host + "Content-Length: 100\r\n\r\n", 405, true},
        {"a POST without a body", "POST /config/tssca HTTP/1.1\r\n" + host + "\r\n", 405, false},
        {"a body too large", "GET /config/tssca HTTP/1.1\r\n" + host + "Content-Length: 100000000\r\n\r\n", 413,
         true},
        {"a 100 KB address", "GET /" + std::string(100 * 1024, 'a') + " HTTP/1.1\r\n" + host + "\r\n", 414, true},
        {"a 1 MB header", "GET /config/tssca HTTP/1.1\r\n" + host + "X-Big: " + std::string(1024 * 1024, 'b') +
                              "\r\n\r\n",
         431, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mf::test::RawConnection connection(api.port);
        ASSERT_TRUE(connection.connected());
        const Clock::time_point start = Clock::now();
        connection.Send(c.request);  // the server may answer and stop reading before the end
        const auto answer = connection.Receive(5s);
        const long long millis = MillisSince(start);
        ASSERT_TRUE(answer) << "no answer";
        std::cout << "  " << c.name << ": " << answer->status << " in " << millis << " ms\n";
        EXPECT_EQ(answer->status, c.status);
        // Far below the request deadline: the server did not wait for more.
        EXPECT_LT(millis, 2000);
        const auto envelope = nlohmann::json::parse(answer->body);
        EXPECT_EQ(envelope.at("code"), c.status);
        EXPECT_TRUE(envelope.at("msg").is_string());
        if (c.status == 405) {
            EXPECT_EQ(answer->header("allow"), "GET, HEAD");
        }
        if (c.closes) {
            EXPECT_EQ(answer->header("connection"), "close");
            EXPECT_TRUE(connection.ClosedWithin(3s));
        } else {
            EXPECT_FALSE(connection.ClosedWithin(200ms)) << "a readable request keeps its connection";
        }
    }
}

TEST(ApiServerMalformedTest, AHeadTrickledByteByByteIsCutOffAtItsDeadline) {
    mf::test::ApiServerProcess api(MF_API_SERVER_BINARY);
    ASSERT_GT(api.port, 0) << api.process.err();
    // At a byte every 50 ms this head would take 20 seconds.
    const std::string head =
        "GET /config/tssca HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(340, 's') + "\r\n\r\n";
    mf::test::RawConnection connection(api.port);
    ASSERT_TRUE(connection.connected());
    const Clock::time_point start = Clock::now();
    std::size_t sent = 0;
    while (sent < head.size() && !connection.Readable() && MillisSince(start) < 15000) {
        if (!connection.Send(head.substr(sent, 1), 1s)) break;
        ++sent;
        std::this_thread::sleep_for(50ms);
    }
    const auto answer = connection.Receive(5s);
    const long long millis = MillisSince(start);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 408);
    EXPECT_LT(sent, head.size()) << "cut off before the head was complete";
    // The deadline is 5 seconds from the first byte; the bounds leave room for a busy machine.
    EXPECT_GE(millis, 4500);
    EXPECT_LT(millis, 10000);
    EXPECT_TRUE(connection.ClosedWithin(3s));
    std::cout << "  trickled head cut off after " << millis << " ms, " << sent << " of " << head.size()
              << " bytes\n";

    // Meanwhile and after it, the server answered everyone else at once.
    mf::test::RawConnection other(api.port);
    const Clock::time_point asked = Clock::now();
    other.Send("GET /config/tssca HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const auto time = other.Receive(5s);
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
    EXPECT_LT(MillisSince(asked), 2000);
}

}  // namespace
