// Three mergefront-api replicas behind Debian's nginx as a keep-alive load balancer, all on loopback: a
// bounded load of the game's time request runs through the balancer while one replica is drained with
// SIGTERM and another killed with SIGKILL. No request fails, and every time answered is the servers' own
// (a day ahead of this machine's clock), never anything else.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/background_process.h"
#include "tests/support/nginx_balancer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::int64_t kOffset = 86400;
constexpr int kClients = 8;
constexpr int kRequestsPerClient = 400;

std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// How many requests each replica answered, from the lines of its log.
int AnsweredBy(const mf::test::BackgroundProcess& replica) {
    const std::string out = replica.out();
    int count = 0;
    for (std::size_t at = out.find("GET /config/tssca 200"); at != std::string::npos;
         at = out.find("GET /config/tssca 200", at + 1))
        ++count;
    return count;
}

TEST(ScaleOutTest, NoRequestFailsWhileOneReplicaDrainsAndAnotherIsKilled) {
    std::vector<std::unique_ptr<mf::test::ApiServerProcess>> replicas;
    std::vector<int> ports;
    for (int i = 0; i < 3; ++i) {
        replicas.push_back(std::make_unique<mf::test::ApiServerProcess>(
            MF_API_SERVER_BINARY, std::vector<std::string>{"--time-offset=" + std::to_string(kOffset),
                                                           "--threads=2", "--drain-time=5"}));
        ASSERT_GT(replicas.back()->port, 0) << replicas.back()->process.err();
        ports.push_back(replicas.back()->port);
    }
    mf::test::NginxBalancer balancer(ports);
    ASSERT_GT(balancer.port(), 0) << balancer.error();

    std::atomic<int> done{0};
    std::mutex failuresLock;
    std::vector<std::string> failures;
    const Clock::time_point until = Clock::now() + 60s;  // the load's own bound, far above its usual seconds
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", balancer.port());
            client.set_keep_alive(true);
            client.set_read_timeout(10, 0);
            // The game's own headers on its time request.
            const httplib::Headers headers = {
                {"Basic-Info",
                 R"({"app":"com.mergefront.game","name":"Mergefront","version":"0.1.0","platform":"linux"})"}};
            for (int r = 0; r < kRequestsPerClient && Clock::now() < until; ++r) {
                const std::int64_t before = SystemSeconds();
                const auto res = client.Get("/config/tssca", headers);
                std::string problem;
                if (!res) {
                    problem = "no answer: " + httplib::to_string(res.error());
                } else if (res->status != 200) {
                    problem = "status " + std::to_string(res->status) + ": " + res->body;
                } else {
                    const auto envelope = nlohmann::json::parse(res->body, nullptr, false);
                    const std::int64_t ts = envelope.is_object() && envelope.contains("data")
                                                ? envelope["data"].value("ts", std::int64_t{0})
                                                : 0;
                    if (envelope.value("code", -1) != 0 || ts < before + kOffset || ts > SystemSeconds() + kOffset)
                        problem = "not the servers' time: " + res->body;
                }
                if (!problem.empty()) {
                    std::lock_guard lock(failuresLock);
                    failures.push_back(problem);
                }
                ++done;
            }
        });
    }
    constexpr int kTotal = kClients * kRequestsPerClient;
    const auto waitFor = [&](int count) {
        while (done < count && Clock::now() < until)
            std::this_thread::sleep_for(1ms);
    };
    waitFor(kTotal / 3);
    replicas[0]->process.Signal(SIGTERM);
    waitFor(kTotal * 2 / 3);
    replicas[1]->process.Signal(SIGKILL);
    const int atKill = done;
    for (std::thread& client : clients)
        client.join();

    EXPECT_EQ(done, kTotal) << "the load ended by its time bound";
    EXPECT_TRUE(failures.empty()) << failures.size() << " failed, the first: " << failures.front();
    EXPECT_EQ(replicas[0]->process.Wait(), 0) << "the drained replica exits cleanly";
    EXPECT_EQ(replicas[1]->process.Wait(), 128 + SIGKILL);
    const int first = AnsweredBy(replicas[0]->process), second = AnsweredBy(replicas[1]->process),
              third = AnsweredBy(replicas[2]->process);
    std::cout << "  answered by the replicas: " << first << ", " << second << " (killed after " << atKill
              << " in all), " << third << "\n";
    // Each line is a request nginx could not finish at one replica and passed on to the next.
    const std::string balancerLog = balancer.error();
    std::cout << "  passed on by the balancer: "
              << std::count(balancerLog.begin(), balancerLog.end(), '\n') << " (its error log)\n";
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_GT(third, kTotal - atKill - 1) << "the last replica took the rest";
    replicas[2]->process.Signal(SIGTERM);
    EXPECT_EQ(replicas[2]->process.Wait(), 0);
}

}  // namespace
