// The game with the API server: started with --api-url against mergefront-api, and against a port where
// nothing listens.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/game_binary.h"
#include "tests/support/background_process.h"
#include "tests/support/closed_port.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using mf::test::Quoted;

std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Runs the script `lines` on the data folder `dir`/data with the extra options `options`; the dumps.
std::vector<nlohmann::json> Play(const fs::path& dir, const std::vector<std::string>& lines,
                                 const std::string& options = {}) {
    const fs::path script = dir / "run.jsonl";
    std::ofstream out(script);
    for (const std::string& line : lines)
        out << line << "\n";
    out.close();
    const mf::test::GameRun run = mf::test::RunGame(dir, "--seed 1 --script " + Quoted(script) + " " + options);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<nlohmann::json> dumps;
    for (const std::string& line : run.lines)
        dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

// The server's clock is a day ahead: the trusted time follows it, so a player who left the game minutes ago
// finds the idle chest full (12 hours at a coin a minute).
TEST(OnlinePlayTest, TheTrustedTimeAndTheIdleCoinsFollowTheServer) {
    mf::test::ApiServerProcess api(MF_API_SERVER_BINARY, {"--time-offset", "86400"});
    ASSERT_GT(api.port, 0) << api.process.err();
    mf::test::TempDir dir;

    const std::vector<nlohmann::json> first = Play(dir.path(), {R"({"wait": 1})", R"({"dump": true})"});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_LT(first[0].at("trustedTime").get<std::int64_t>(), SystemSeconds() + 3600) << "the host's time";

    const std::int64_t before = SystemSeconds();
    const std::vector<nlohmann::json> online =
        Play(dir.path(),
             {R"({"wait": 3})", R"({"dump": true})", R"({"click": "IdleRewardEntry"})", R"({"wait": 1})",
              R"({"click": "CollectButton"})", R"({"wait": 1})", R"({"dump": true})"},
             "--api-url " + api.baseUrl());
    ASSERT_EQ(online.size(), 2u);
    const std::int64_t trusted = online[0].at("trustedTime");
    EXPECT_GE(trusted, before + 86400);
    EXPECT_LE(trusted, SystemSeconds() + 86400 + 60);
    EXPECT_EQ(online[1].at("coins").get<int>() - online[0].at("coins").get<int>(), 720);
    EXPECT_NE(api.process.out().find("127.0.0.1 GET /config/tssca 200"), std::string::npos)
        << api.process.out();
}

// Nothing listens at the address: the game plays exactly as it does offline, on the host's time.
TEST(OnlinePlayTest, WithTheServerUnreachableTheGamePlaysAsOffline) {
    const std::vector<std::string> script = {
        R"({"clock": 1767225600})", R"({"wait": 1})", R"({"dump": true})",
        R"({"drag": [0, 1]})",      R"({"wait": 1})", R"({"dump": true})",
    };
    mf::test::TempDir offline, unreachable;
    const std::vector<nlohmann::json> expected = Play(offline.path(), script);
    const std::string closedUrl = "http://127.0.0.1:" + std::to_string(mf::test::ClosedPort());
    const std::vector<nlohmann::json> played = Play(unreachable.path(), script, "--api-url " + closedUrl);
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(played, expected);
    EXPECT_EQ(played[0].at("trustedTime"), 1767225601);
    EXPECT_NE(played[1].at("board"), played[0].at("board")) << "the drag merged two stacks";
}

TEST(OnlinePlayTest, AnApiUrlThatIsNotHttpIsRefused) {
    mf::test::TempDir dir;
    for (const char* url : {"ftp://127.0.0.1/", "127.0.0.1:8080", "file:///etc/passwd"}) {
        const mf::test::GameRun run =
            mf::test::RunGame(dir.path(), "--headless --frames 1 --api-url " + Quoted(url));
        EXPECT_EQ(run.status, 2) << url;
        EXPECT_NE(run.err.find("--api-url needs an http:// or https:// address"), std::string::npos)
            << run.err;
    }
}

}  // namespace
