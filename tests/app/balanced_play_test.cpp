// The game pointed at nginx balancing three mergefront-api replicas, one killed and one drained before it
// starts: the balancer passes the game's request on past them, and the trusted time is the servers' (a day
// ahead of this machine), not the host's fallback.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/game_binary.h"
#include "tests/support/background_process.h"
#include "tests/support/nginx_balancer.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::int64_t kOffset = 86400;

std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

TEST(BalancedPlayTest, TheTrustedTimeComesFromTheReplicaLeftStanding) {
    std::vector<std::unique_ptr<mf::test::ApiServerProcess>> replicas;
    std::vector<int> ports;
    for (int i = 0; i < 3; ++i) {
        replicas.push_back(std::make_unique<mf::test::ApiServerProcess>(
            MF_API_SERVER_BINARY, std::vector<std::string>{"--time-offset=" + std::to_string(kOffset)}));
        ASSERT_GT(replicas.back()->port, 0) << replicas.back()->process.err();
        ports.push_back(replicas.back()->port);
    }
    mf::test::NginxBalancer balancer(ports);
    ASSERT_GT(balancer.port(), 0) << balancer.error();
    replicas[0]->process.Signal(SIGKILL);
    replicas[1]->process.Signal(SIGTERM);
    ASSERT_EQ(replicas[1]->process.Wait(), 0);

    // Round-robin gives the game's first tries to the replicas that are gone.
    for (int run = 0; run < 2; ++run) {
        mf::test::TempDir dir;
        const auto script = dir.path() / "run.jsonl";
        std::ofstream(script) << R"({"wait": 3})" "\n" R"({"dump": true})" "\n";
        const std::int64_t before = SystemSeconds();
        const mf::test::GameRun game = mf::test::RunGame(
            dir.path(), "--script " + mf::test::Quoted(script) + " --api-url " + balancer.baseUrl());
        ASSERT_EQ(game.status, 0) << game.err;
        ASSERT_EQ(game.lines.size(), 1u);
        const std::int64_t trusted = nlohmann::json::parse(game.lines[0]).at("trustedTime");
        EXPECT_GE(trusted, before + kOffset) << "run " << run;
        EXPECT_LE(trusted, SystemSeconds() + kOffset + 60) << "run " << run;
    }
    const std::string answered = replicas[2]->process.out();
    std::size_t lines = 0;
    for (std::size_t at = answered.find("GET /config/tssca 200"); at != std::string::npos;
         at = answered.find("GET /config/tssca 200", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << answered;
}

}  // namespace
