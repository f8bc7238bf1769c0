// mergefront-api as anyone starts it: a process on a free port, answering the envelope, one log line per
// request, a clean end on SIGTERM and SIGINT.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/background_process.h"
#include "tools/api_server/server_options.h"

namespace {

// Whole seconds since the epoch, cut off the same way as in the server's Now(), so that the two
// can be compared directly.
std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

TEST(ApiServerProcessTest, AnswersEveryRequestInTheEnvelopeAndLogsOneLineEach) {
    // The offset is one day in seconds, far more than the request can take, so an answer that
    // ignored it would fail the lower bound below.
    mf::test::ApiServerProcess api(MF_API_SERVER_BINARY, {"--time-offset", "86400"});
    mf::test::BackgroundProcess& server = api.process;
    const int port = api.port;
    // The port stays -1 when the listening line never came; the program's error output then goes
    // into the failure message.
    ASSERT_GT(port, 0) << server.err();
    httplib::Client client("127.0.0.1", port);

    const std::int64_t before = SystemSeconds();
    auto time = client.Get("/config/tssca");
    // A Result is false when no response arrived at all, so it has to be checked before it is
    // dereferenced.
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
    EXPECT_EQ(time->get_header_value("Content-Type"), "application/json");
    const auto envelope = nlohmann::json::parse(time->body);
    EXPECT_EQ(envelope.at("code"), 0);
    const std::int64_t ts = envelope.at("data").at("ts").get<std::int64_t>();
    EXPECT_GE(ts, before + 86400);
    // The clock is read again after the answer, so the timestamp is held between two readings and
    // no tolerance is needed: with readings of 1000 and 1001, ts must be 87400 or 87401.
    EXPECT_LE(ts, SystemSeconds() + 86400);

    // Each status is expected twice, as the HTTP status and as the envelope's code. The first two
    // rows are unknown paths, the others a known path with a method it does not serve.
    const struct {
        const char* method;
        const char* path;
        int status;
        const char* msg;
    } failures[] = {
        {"GET", "/config/other", 404, "unknown path /config/other"},
        {"GET", "/", 404, "unknown path /"},
        {"POST", "/config/tssca", 405, "POST is not answered at /config/tssca"},
        {"PUT", "/config/tssca", 405, "PUT is not answered at /config/tssca"},
        {"DELETE", "/config/tssca", 405, "DELETE is not answered at /config/tssca"},
    };
    for (const auto& f : failures) {
        // The method is wrapped in std::string because comparing two char pointers would compare
        // addresses; whatever is not GET, POST or PUT is sent as DELETE.
        httplib::Result res = std::string(f.method) == "GET" ? client.Get(f.path)
                              : std::string(f.method) == "POST"
                                  ? client.Post(f.path, "{}", "application/json")
                              : std::string(f.method) == "PUT" ? client.Put(f.path, "{}", "application/json")
                                                               : client.Delete(f.path);
        ASSERT_TRUE(res) << f.path;
        EXPECT_EQ(res->status, f.status) << f.method << " " << f.path;
        const auto body = nlohmann::json::parse(res->body);
        EXPECT_EQ(body.at("code"), f.status) << f.path;
        EXPECT_EQ(body.at("msg"), f.msg) << f.path;
    }

    // A path that decodes to a line break stays on its one log line.
    auto odd = client.Get("/x%0Ay");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->status, 404);

    server.Signal(SIGTERM);
    // Waiting for the end before reading the output means that the log is complete. A process
    // killed by an unhandled SIGTERM would give 128 + 15 = 143 instead of 0.
    EXPECT_EQ(server.Wait(), 0);
    const std::string out = server.out();
    EXPECT_NE(out.find("127.0.0.1 GET /config/tssca 200\n"), std::string::npos) << out;
    EXPECT_NE(out.find("127.0.0.1 POST /config/tssca 405\n"), std::string::npos) << out;
    // The server decodes %0A to byte 10 and logs it as the four characters \x0A; the doubled
    // backslash here stands for one.
    EXPECT_NE(out.find("127.0.0.1 GET /x\\x0Ay 404\n"), std::string::npos) << out;
    EXPECT_NE(out.find("mergefront-api: stopped by SIGTERM"), std::string::npos) << out;
    int requestLines = 0;
    // The spaces on both sides pick out the client address in request lines; the start-up line has
    // the same address between "//" and ":" and is not counted.
    for (std::size_t at = out.find(" 127.0.0.1 "); at != std::string::npos;
         at = out.find(" 127.0.0.1 ", at + 1))
        ++requestLines;
    // One request for the time, five from the table and one for the odd path.
    EXPECT_EQ(requestLines, 7);
}

TEST(ApiServerProcessTest, StopsCleanlyOnEitherSignalEvenWhileAClientHoldsAConnection) {
    // Each signal gets a fresh server, since the one before has ended.
    for (const int signal : {SIGTERM, SIGINT}) {
        mf::test::ApiServerProcess api(MF_API_SERVER_BINARY);
        mf::test::BackgroundProcess& server = api.process;
        const int port = api.port;
        ASSERT_GT(port, 0) << server.err();
        httplib::Client client("127.0.0.1", port);
        // The client lives to the end of the loop body, so its connection is still open while the
        // server is told to stop and waited for.
        client.set_keep_alive(true);
        ASSERT_TRUE(client.Get("/config/tssca"));
        server.Signal(signal);
        EXPECT_EQ(server.Wait(), 0) << signal;
        EXPECT_NE(server.out().find(signal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM"),
                  std::string::npos);
    }
}

TEST(ApiServerProcessTest, AnAddressInUseOrABadOptionEndsWithItsCode) {
    mf::test::ApiServerProcess first(MF_API_SERVER_BINARY);
    const int port = first.port;
    ASSERT_GT(port, 0);
    // Started as a plain BackgroundProcess, because ApiServerProcess would put its own "--port 0"
    // in front and wait for a listening line. `first` stays alive to the end of the test and keeps
    // the port taken.
    mf::test::BackgroundProcess second(MF_API_SERVER_BINARY, {"--port", std::to_string(port)});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.err().find("cannot listen on 127.0.0.1 port " + std::to_string(port)),
              std::string::npos);

    mf::test::BackgroundProcess bad(MF_API_SERVER_BINARY, {"--port", "http"});
    // A bad option ends with 2, which sets it apart from the 1 of a port that cannot be had.
    EXPECT_EQ(bad.Wait(), 2);
    EXPECT_NE(bad.err().find("--port needs a port number"), std::string::npos);
}

TEST(ApiServerOptionsTest, OptionsAndTheirErrors) {
    // The rows test both sides of the port limit, 65535 and 65536. The offset 5000000000 is whole
    // but still refused, so offsets have a range too. In rows with an error, host, port and offset
    // are fillers that are not compared.
    const struct {
        std::vector<std::string> args;
        std::string error;  // a fragment; empty when understood
        std::string host;
        int port;
        std::int64_t offset;
    } cases[] = {
        {{}, "", "127.0.0.1", 8080, 0},
        {{"--host", "0.0.0.0", "--port", "0", "--time-offset", "-3600"}, "", "0.0.0.0", 0, -3600},
        {{"--port", "65535"}, "", "127.0.0.1", 65535, 0},
        {{"--port", "65536"}, "--port needs a port number from 0 to 65535", "", 0, 0},
        {{"--port", "-1"}, "--port needs a port number", "", 0, 0},
        {{"--time-offset", "1.5"}, "--time-offset needs a whole number", "", 0, 0},
        {{"--time-offset", "5000000000"}, "--time-offset needs a whole number", "", 0, 0},
        {{"--host", ""}, "--host needs an address", "", 0, 0},
        {{"--host"}, "--host needs a value", "", 0, 0},
        {{"--verbose"}, "unknown option '--verbose'", "", 0, 0},
    };
    for (const auto& c : cases) {
        const auto parsed = MergefrontApi::ParseServerOptions(c.args);
        if (!c.error.empty()) {
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
            // After an error only the message is checked, not the options parsed so far.
            continue;
        }
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.host, c.host);
        EXPECT_EQ(parsed.options.port, c.port);
        EXPECT_EQ(parsed.options.timeOffset, c.offset);
    }
    EXPECT_TRUE(MergefrontApi::ParseServerOptions({"--help"}).options.help);
}

}  // namespace
