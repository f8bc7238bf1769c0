#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/background_process.h"
#include "tests/support/temp_dir.h"

namespace mf::test {

// Debian's nginx as a keep-alive load balancer on 127.0.0.1 in front of `backends` (ports on 127.0.0.1),
// run with a prefix, configuration, pid file and logs of its own in a temporary folder, in the foreground,
// so that it needs no system setting and goes with the test. A request that fails at one backend (refused,
// reset, a 502/503/504 or no answer in time) is passed on to the next, as docs/server.md configures it.
class NginxBalancer {
public:
    static constexpr const char* kProgram = "/usr/sbin/nginx";

    explicit NginxBalancer(const std::vector<int>& backends);
    // Stops nginx with SIGTERM and waits for it: its master ends its workers first (killed outright, the
    // master would leave them running).
    ~NginxBalancer();
    NginxBalancer(const NginxBalancer&) = delete;
    NginxBalancer& operator=(const NginxBalancer&) = delete;
    // -1 when nginx did not start; error() says why.
    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string error() const;
    std::string accessLog() const;

private:
    TempDir dir_{"mf-nginx"};
    std::unique_ptr<BackgroundProcess> process_;
    int port_ = -1;
};

// The configuration NginxBalancer runs, listening on `port` with its files below `prefix`.
std::string BalancerConfiguration(const std::string& prefix, int port, const std::vector<int>& backends);

}  // namespace mf::test
