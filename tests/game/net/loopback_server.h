#pragma once

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/closed_port.h"

namespace mf::test {

// What the server saw of one request.
struct SeenRequest {
    std::string method, target, body;
    httplib::Headers headers;
    httplib::Params params;  // the query, decoded
    bool multipart = false;
    httplib::MultipartFormDataMap files;
};

// A real HTTP server on 127.0.0.1 on a free port, serving from a thread of its own while the test runs.
// Register routes on http() before Start(); every request reaching a route is recorded.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& http() { return http_; }
    void Start();
    // Stops serving; the port stays closed afterwards.
    void Stop();
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    // Records a request; call it from a route.
    void Record(const httplib::Request& req);
    std::vector<SeenRequest> seen() const;
    int requestCount() const;

    // For a route that answers only after the next Release() (or the server's end): a request that takes as
    // long as the test wants.
    void Hold(const httplib::Request& req);
    void Release();

private:
    void RecordLocked(const httplib::Request& req);

    httplib::Server http_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex lock_;
    std::condition_variable released_;
    int releases_ = 0;
    bool stopping_ = false;
    std::vector<SeenRequest> seen_;
};

}  // namespace mf::test
