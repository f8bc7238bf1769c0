// mergefront-api as an operator runs it: its version, its settings from the environment, its health and
// metrics, the JSON log, the bounds on idle connections, and the drain on SIGTERM.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/background_process.h"
#include "tests/support/raw_connection.h"
#include "tools/api_server/server_options.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// An environment variable set for the programs the test starts, removed again at the end.
struct ScopedVariable {
    // Programs inherit the environment as they start, so this must be declared before the process
    // it is meant for. Only the pointer to the name is kept, so the name has to outlive the
    // object; string literals do. The end removes the variable and does not bring back an earlier
    // value.
    ScopedVariable(const char* name, const char* value) : name(name) { ::setenv(name, value, 1); }
    ~ScopedVariable() { ::unsetenv(name); }
    const char* name;
};

// A complete request without a Connection header. HTTP/1.1 keeps the connection open by default,
// which the tests below use to send several requests on one connection or to leave it idle.
std::string Get(int port, const std::string& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
}

std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Asking for the version ends with 0 and prints to standard output; an option that cannot be used
// ends with 2 and explains itself on the error output. The texts are compared whole, line break
// included.
TEST(ApiServerOperationsTest, VersionAndAnUnknownOption) {
    for (const char* flag : {"--version", "-V"}) {
        mf::test::BackgroundProcess version(MF_API_SERVER_BINARY, {flag});
        EXPECT_EQ(version.Wait(), 0);
        EXPECT_EQ(version.out(), "mergefront-api 0.1.0\n");
    }
    mf::test::BackgroundProcess bogus(MF_API_SERVER_BINARY, {"--bogus"});
    EXPECT_EQ(bogus.Wait(), 2);
    EXPECT_EQ(bogus.err(), "mergefront-api: unknown option '--bogus' (try --help)\n");
    mf::test::BackgroundProcess badValue(MF_API_SERVER_BINARY, {"--log-format=xml"});
    EXPECT_EQ(badValue.Wait(), 2);
    EXPECT_EQ(badValue.err(), "mergefront-api: --log-format needs text or json, not 'xml' (try --help)\n");
}

// First the parser alone, with a lookup function in place of the real environment, then the real
// process with real variables.
TEST(ApiServerOperationsTest, SettingsComeFromTheEnvironmentAndTheCommandLineWins) {
    const std::map<std::string, std::string> environment = {
        {"MERGEFRONT_API_HOST", "0.0.0.0"}, {"MERGEFRONT_API_PORT", "9000"},
        {"MERGEFRONT_API_TIME_OFFSET", "60"}, {"MERGEFRONT_API_LOG_FORMAT", "json"},
        {"MERGEFRONT_API_DRAIN_TIME", "3"}, {"MERGEFRONT_API_MAX_CONNECTIONS", "10"}};
    // No value stands for a variable that is not set, which is different from one set to an empty
    // text.
    const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    };
    // Covers both ways to write an option, "--port=8081" and "--drain-time" followed by its value.
    // 8081 wins over 9000 and 7 over 3; the other four settings have no option here and come from
    // the map.
    const auto both = MergefrontApi::ParseServerOptions({"--port=8081", "--drain-time", "7"}, lookup);
    ASSERT_EQ(both.error, "");
    EXPECT_EQ(both.options.host, "0.0.0.0");
    EXPECT_EQ(both.options.port, 8081);
    EXPECT_EQ(both.options.timeOffset, 60);
    EXPECT_EQ(both.options.logFormat, MergefrontApi::LogFormat::Json);
    EXPECT_EQ(both.options.drainTime, 7);
    EXPECT_EQ(both.options.maxConnections, 10);
    const auto bad = MergefrontApi::ParseServerOptions(
        {}, [](const std::string& name) -> std::optional<std::string> {
            if (name == "MERGEFRONT_API_PORT") return "eighty";
            return std::nullopt;
        });
    // The message names the variable, not the option of the same meaning, so that the operator
    // knows where the wrong value is.
    EXPECT_EQ(bad.error, "MERGEFRONT_API_PORT needs a port number from 0 to 65535, not 'eighty'");

    // The process itself: the offset from its environment, the port from its command line.
    ScopedVariable offset("MERGEFRONT_API_TIME_OFFSET", "86400");
    ScopedVariable port("MERGEFRONT_API_PORT", "1");
    // Declared after the two variables, so it starts with them set and is destroyed before they
    // are removed.
    mf::test::ApiServerProcess api(MF_API_SERVER_BINARY);
    ASSERT_GT(api.port, 0) << api.process.err();
    mf::test::RawConnection connection(api.port);
    connection.Send(Get(api.port, "/config/tssca"));
    const auto answer = connection.Receive();
    ASSERT_TRUE(answer);
    const std::int64_t ts = nlohmann::json::parse(answer->body).at("data").at("ts");
    // The clock is read here after the server has answered, so ts may lie a little behind it; 60
    // seconds of room cover that. Without the offset ts would be about 86340 seconds too low, so
    // the room cannot hide a lost setting.
    EXPECT_GE(ts, SystemSeconds() + 86400 - 60);
}

TEST(ApiServerOperationsTest, HealthMetricsAndTheJsonLog) {
    // Its own lines are JSON objects too (members in name order).
    struct {
        mf::test::BackgroundProcess process{MF_API_SERVER_BINARY, {"--port=0", "--log-format=json"}};
        int port = -1;
    } api;
    // The rest of the line starts with the port, and stoi stops at the first character that is no
    // digit, so what JSON follows does not matter. Without such a line the port stays -1 and the
    // next check prints the error output.
    if (auto rest = api.process.WaitForLine(R"({"message":"mergefront-api: listening on http://127.0.0.1:)"))
        api.port = std::stoi(*rest);
    ASSERT_GT(api.port, 0) << api.process.err();
    mf::test::RawConnection connection(api.port);
    // All four requests go out before an answer is read, so this also checks that requests queued
    // on one connection are answered in their order.
    for (const char* path : {"/healthz", "/config/tssca", "/config/tssca", "/nowhere"})
        connection.Send(Get(api.port, path));
    for (const int status : {200, 200, 200, 404}) {
        const auto answer = connection.Receive();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, status);
    }
    // A second connection while the first stays open: together they are the 2 open connections
    // expected below.
    mf::test::RawConnection scraper(api.port);
    scraper.Send(Get(api.port, "/metrics"));
    const auto metrics = scraper.Receive();
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->status, 200);
    EXPECT_EQ(metrics->header("content-type"), "text/plain; version=0.0.4; charset=utf-8");
    // The counts are those of the four requests above; the /metrics request being answered is not
    // among them yet. The unknown path /nowhere is counted as "other", so clients cannot add new
    // label values by asking for made-up paths.
    for (const char* line : {"# TYPE mergefront_api_requests_total counter\n",
                             "mergefront_api_requests_total{path=\"/config/tssca\",status=\"200\"} 2\n",
                             "mergefront_api_requests_total{path=\"/healthz\",status=\"200\"} 1\n",
                             "mergefront_api_requests_total{path=\"other\",status=\"404\"} 1\n",
                             "# TYPE mergefront_api_request_duration_seconds histogram\n",
                             "mergefront_api_request_duration_seconds_bucket{le=\"+Inf\"} 4\n",
                             "mergefront_api_request_duration_seconds_count 4\n",
                             "mergefront_api_open_connections 2\n"})
        EXPECT_NE(metrics->body.find(line), std::string::npos) << line << metrics->body;

    // The server is ended before its log is read, so that the log is complete.
    api.process.Signal(SIGTERM);
    EXPECT_EQ(api.process.Wait(), 0);
    std::istringstream lines(api.process.out());
    std::vector<nlohmann::json> requests;
    for (std::string line; std::getline(lines, line);) {
        const auto entry = nlohmann::json::parse(line);  // every line is one JSON object
        // Only entries for requests have a status; the server's own messages, such as the
        // listening line, are passed over.
        if (entry.contains("status")) requests.push_back(entry);
    }
    // The four requests and the scrape, in the order they were answered: index 0 is /healthz, 3 is
    // /nowhere with its 404, and 4 is /metrics.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].at("method"), "GET");
    EXPECT_EQ(requests[0].at("path"), "/healthz");
    EXPECT_EQ(requests[0].at("remote"), "127.0.0.1");
    EXPECT_EQ(requests[3].at("status"), 404);
    EXPECT_TRUE(requests[4].at("duration_ms").is_number());
}

// Idle connections are closed after the idle time-out, and while the connection limit is reached the next
// client waits for a place instead of being refused.
TEST(ApiServerOperationsTest, IdleConnectionsAreBoundedInTimeAndNumber) {
    mf::test::ApiServerProcess api(MF_API_SERVER_BINARY, {"--idle-timeout=1", "--max-connections=2"});
    ASSERT_GT(api.port, 0) << api.process.err();
    mf::test::RawConnection first(api.port), second(api.port);
    // Each waits for its answer, which proves that the server has taken both connections. They
    // then hold the two places and are idle, so the third client really meets a full server.
    for (mf::test::RawConnection* idle : {&first, &second}) {
        idle->Send(Get(api.port, "/config/tssca"));
        ASSERT_TRUE(idle->Receive());
    }
    const Clock::time_point start = Clock::now();
    mf::test::RawConnection third(api.port);
    third.Send(Get(api.port, "/config/tssca"));
    // Ten seconds are far more than the idle time-out of one, so a missing answer means that the
    // place was never given on.
    const auto answer = third.Receive(10s);
    ASSERT_TRUE(answer) << "the third client got a place once an idle one was closed";
    EXPECT_EQ(answer->status, 200);
    // The idle time of the first two began shortly before start was taken, so the wait can be
    // somewhat under a second. Half a second allows for that and still tells it from an answer
    // given at once.
    EXPECT_GE(Clock::now() - start, 500ms) << "it waited for that place";
    EXPECT_TRUE(first.ClosedWithin(3s));
    EXPECT_TRUE(second.ClosedWithin(3s));
}

// SIGTERM: /healthz turns 503 for the requests under way, idle connections close at once, new ones are
// refused, the request under way gets its answer, one that never completes is cut at the drain time, and
// the server exits with 0.
TEST(ApiServerOperationsTest, SigtermDrainsThenExitsWithinTheDrainTime) {
    mf::test::ApiServerProcess api(MF_API_SERVER_BINARY, {"--drain-time=2"});
    ASSERT_GT(api.port, 0) << api.process.err();
    // Three states a connection can be in when the signal comes: idle has had its answer, halfway
    // will complete its request during the drain, and stuck never will.
    mf::test::RawConnection idle(api.port), halfway(api.port), stuck(api.port);
    idle.Send(Get(api.port, "/config/tssca"));
    ASSERT_TRUE(idle.Receive());
    // The request line alone, without the blank line that ends a head, leaves the request under
    // way.
    halfway.Send("GET /healthz HTTP/1.1\r\n");
    stuck.Send("GET /config/tssca HTTP/1.1\r\n");
    // Without this pause the signal could overtake the two request lines, and their connections
    // would still look idle and be closed at once.
    std::this_thread::sleep_for(200ms);  // both heads have begun at the server

    const Clock::time_point stop = Clock::now();
    api.process.Signal(SIGTERM);
    // Checked while stuck still holds the server open, so this close comes from the drain and not
    // from the end of the process.
    EXPECT_TRUE(idle.ClosedWithin(2s)) << "an idle connection closes at once";
    // Completes the head only after the signal, so the answer shows the state while stopping: 503
    // where a running server says 200.
    halfway.Send("Host: 127.0.0.1\r\n\r\n");
    const auto health = halfway.Receive(3s);
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 503);
    EXPECT_EQ(health->header("connection"), "close");
    EXPECT_EQ(nlohmann::json::parse(health->body).at("code"), 503);
    // Has to come before Wait: once the process has ended, any connection would be refused and
    // this would prove nothing.
    EXPECT_FALSE(mf::test::RawConnection(api.port).connected()) << "no new connection while stopping";

    EXPECT_EQ(api.process.Wait(), 0);
    const auto took = Clock::now() - stop;
    // Only stuck is left by now, so the exit waits for the two seconds of drain time. The lower
    // bound leaves half a second for timer differences, the upper one four seconds for a busy
    // machine.
    EXPECT_GE(took, 1500ms) << "the stuck request had its drain time";
    EXPECT_LT(took, 6s);
    EXPECT_TRUE(stuck.ClosedWithin(1s));
    // The request answered during the drain is in the log too, so its lines are still written
    // while the server stops.
    EXPECT_NE(api.process.out().find("GET /healthz 503\n"), std::string::npos) << api.process.out();
    EXPECT_NE(api.process.out().find("mergefront-api: stopped by SIGTERM"), std::string::npos);
}

}  // namespace
