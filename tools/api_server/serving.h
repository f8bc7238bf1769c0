#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "tools/api_server/metrics.h"
#include "tools/api_server/server_options.h"

namespace MergefrontApi {

using Clock = std::chrono::steady_clock;

// What every serving thread shares: the bounds of a connection, the clock, the metrics, the log, and
// whether the server is stopping.
struct Serving {
    std::chrono::seconds requestTimeout{5};
    std::chrono::seconds idleTimeout{5};
    std::chrono::seconds drainTime{10};
    // After an error answer the client's remaining bytes are read and dropped for this long, so that
    // closing does not reset the connection before the client has read the answer.
    std::chrono::seconds lingerTime{2};
    std::size_t headLimit = 8 * 1024;
    std::size_t bodyLimit = 16 * 1024;  // no path takes a body; a small one is read and dropped
    std::int64_t timeOffset = 0;
    LogFormat logFormat = LogFormat::Text;
    std::function<void(const std::string&)> log;  // empty: no log
    Metrics metrics;
    std::atomic<bool> draining{false};
    Clock::time_point drainDeadline{};
    // Called from any serving thread when a connection has closed.
    std::function<void()> connectionClosed;

    std::int64_t Now() const;
};

}  // namespace MergefrontApi
