#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace MergefrontApi {

// The game's API server. It keeps no state between requests. Every answer is the envelope
//   {"code": 0, "data": {...}}                 success
//   {"code": <HTTP status>, "msg": "<why>"}    an unknown path (404), a method the path does not take
//                                              (405) or a request that cannot be read (400, ...)
// with the same HTTP status. Endpoints:
//   GET /config/tssca   {"code": 0, "data": {"ts": <Unix seconds, with the time offset>}}
class ApiServer {
public:
    using LogLine = std::function<void(const std::string&)>;

    // `timeOffsetSeconds` moves the server's clock (tests, demonstrations); `log` gets one line per request.
    ApiServer(std::int64_t timeOffsetSeconds, LogLine log);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds to `host` and `port` (0: any free port); the bound port, or -1 when the address cannot be had.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); false when it could not serve at all.
    bool Listen();
    // From any thread, before or during Listen(); returns once Listen() has ended or will not serve.
    void Stop();

    std::int64_t Now() const;

private:
    std::int64_t timeOffset_;
    LogLine log_;
    std::unique_ptr<httplib::Server> http_;
    std::mutex stateLock_;
    bool stopRequested_ = false;
    bool listenStarted_ = false;
    std::atomic<bool> listenEnded_{false};
};

}  // namespace MergefrontApi
