#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/api_server/server_options.h"

namespace MergefrontApi {

struct Serving;
class Worker;
class Acceptor;

// The game's API server. It keeps no state between requests. Every answer is the envelope
//   {"code": 0, "data": {...}}                 success
//   {"code": <HTTP status>, "msg": "<why>"}    an unknown path (404), a method the path does not take
//                                              (405, with Allow), a request that cannot be read (400, 413,
//                                              414, 431) or that did not arrive in time (408), a stop
//                                              under way (503 from /healthz)
// with the same HTTP status. Endpoints:
//   GET /config/tssca   {"code": 0, "data": {"ts": <Unix seconds, with the time offset>}}
//   GET /healthz        {"code": 0, "data": {"status": "serving"}}, 503 once a stop has begun
//   GET /metrics        the Prometheus text format: requests by path and status, latency, connections
// It serves from an event loop per thread (Boost.Asio), so an idle or slow connection holds no thread:
// each connection is bounded by the request deadline, the idle time-out and the connection limit.
class ApiServer {
public:
    using LogLine = std::function<void(const std::string&)>;

    // `options` gives the time offset, the threads, the bounds and the log format (not the address: see
    // Bind); `log` gets one line per request, from the serving threads.
    ApiServer(const ServerOptions& options, LogLine log);
    // The defaults, with `timeOffsetSeconds` moving the server's clock (tests, demonstrations).
    ApiServer(std::int64_t timeOffsetSeconds, LogLine log);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds to `host` and `port` (0: any free port); the bound port, or -1 when the address cannot be had.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); false when it could not serve at all.
    bool Listen();
    // From any thread, before or during Listen(): drains (no new connection, /healthz answers 503, idle
    // connections close, open requests get their answers up to the drain time) and returns once Listen()
    // has ended or will not serve.
    void Stop();

    std::int64_t Now() const;

private:
    std::unique_ptr<Serving> serving_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::unique_ptr<Acceptor> acceptor_;
    std::mutex stateLock_;
    std::condition_variable ended_;
    bool stopRequested_ = false;
    bool listenStarted_ = false;
    bool listenEnded_ = false;
};

}  // namespace MergefrontApi
