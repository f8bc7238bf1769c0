// mergefront-api as anyone starts it: a process on a free port, answering the envelope, one log line per
// request, a clean end on SIGTERM and SIGINT.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tools/api_server/server_options.h"

namespace {

namespace fs = std::filesystem;
using mf::test::FileBytes;

std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The server binary in the background, its output in files.
class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& args) {
        pid_ = ::fork();
        if (pid_ == 0) {
            const int out = ::open(outFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(errFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(MF_API_SERVER_BINARY)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(MF_API_SERVER_BINARY, argv.data());
            ::_exit(127);
        }
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    std::string out() const { return FileBytes(outFile()); }
    std::string err() const { return FileBytes(errFile()); }
    // The port from the "listening on" line; -1 when the server ended or did not say within a minute.
    int Port() const {
        const std::string marker = "listening on http://127.0.0.1:";
        for (int i = 0; i < 6000; ++i) {
            const std::string text = out();
            if (auto at = text.find(marker); at != std::string::npos) return std::stoi(text.substr(at + marker.size()));
            if (::waitpid(pid_, nullptr, WNOHANG) != 0) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // The exit status (128 + signal for a death by signal); -1 when it has not ended within a minute.
    int Wait() {
        for (int i = 0; i < 6000; ++i) {
            int raw = 0;
            if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    fs::path outFile() const { return dir_.path() / "out.txt"; }
    fs::path errFile() const { return dir_.path() / "err.txt"; }
    mf::test::TempDir dir_{"mf-api"};
    pid_t pid_ = -1;
};

TEST(ApiServerProcessTest, AnswersEveryRequestInTheEnvelopeAndLogsOneLineEach) {
    ServerProcess server({"--port", "0", "--time-offset", "86400"});
    const int port = server.Port();
    ASSERT_GT(port, 0) << server.err();
    httplib::Client client("127.0.0.1", port);

    const std::int64_t before = SystemSeconds();
    auto time = client.Get("/config/tssca");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
    EXPECT_EQ(time->get_header_value("Content-Type"), "application/json");
    const auto envelope = nlohmann::json::parse(time->body);
    EXPECT_EQ(envelope.at("code"), 0);
    const std::int64_t ts = envelope.at("data").at("ts").get<std::int64_t>();
    EXPECT_GE(ts, before + 86400);
    EXPECT_LE(ts, SystemSeconds() + 86400);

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
        httplib::Result res = std::string(f.method) == "GET"    ? client.Get(f.path)
                              : std::string(f.method) == "POST" ? client.Post(f.path, "{}", "application/json")
                              : std::string(f.method) == "PUT"  ? client.Put(f.path, "{}", "application/json")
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
    EXPECT_EQ(server.Wait(), 0);
    const std::string out = server.out();
    EXPECT_NE(out.find("127.0.0.1 GET /config/tssca 200\n"), std::string::npos) << out;
    EXPECT_NE(out.find("127.0.0.1 POST /config/tssca 405\n"), std::string::npos) << out;
    EXPECT_NE(out.find("127.0.0.1 GET /x\\x0Ay 404\n"), std::string::npos) << out;
    EXPECT_NE(out.find("mergefront-api: stopped by SIGTERM"), std::string::npos) << out;
    int requestLines = 0;
    for (std::size_t at = out.find(" 127.0.0.1 "); at != std::string::npos; at = out.find(" 127.0.0.1 ", at + 1))
        ++requestLines;
    EXPECT_EQ(requestLines, 7);
}

TEST(ApiServerProcessTest, StopsCleanlyOnEitherSignalEvenWhileAClientHoldsAConnection) {
    for (const int signal : {SIGTERM, SIGINT}) {
        ServerProcess server({"--port", "0"});
        const int port = server.Port();
        ASSERT_GT(port, 0) << server.err();
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        ASSERT_TRUE(client.Get("/config/tssca"));
        server.Signal(signal);
        EXPECT_EQ(server.Wait(), 0) << signal;
        EXPECT_NE(server.out().find(signal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM"), std::string::npos);
    }
}

TEST(ApiServerProcessTest, AnAddressInUseOrABadOptionEndsWithItsCode) {
    ServerProcess first({"--port", "0"});
    const int port = first.Port();
    ASSERT_GT(port, 0);
    ServerProcess second({"--port", std::to_string(port)});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.err().find("cannot listen on 127.0.0.1 port " + std::to_string(port)), std::string::npos);

    ServerProcess bad({"--port", "http"});
    EXPECT_EQ(bad.Wait(), 2);
    EXPECT_NE(bad.err().find("--port needs a port number"), std::string::npos);
}

TEST(ApiServerOptionsTest, OptionsAndTheirErrors) {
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
