#include "tests/game/net/loopback_server.h"

#include <chrono>
#include <stdexcept>

namespace mf::test {

LoopbackServer::LoopbackServer() {
    // One request per connection: a connection kept open would hold the server's end for its idle time.
    http_.set_keep_alive_max_count(1);
    port_ = http_.bind_to_any_port("127.0.0.1");
    if (port_ < 0) throw std::runtime_error("no free port on 127.0.0.1");
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Start() {
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    // httplib forgets a stop that comes before its accept loop runs.
    while (!http_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::Stop() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    released_.notify_all();
    if (!thread_.joinable()) return;
    http_.stop();
    thread_.join();
}

void LoopbackServer::Record(const httplib::Request& req) {
    std::lock_guard guard(lock_);
    RecordLocked(req);
}

void LoopbackServer::RecordLocked(const httplib::Request& req) {
    seen_.push_back(
        {req.method, req.target, req.body, req.headers, req.params, req.is_multipart_form_data(), req.files});
}

std::vector<SeenRequest> LoopbackServer::seen() const {
    std::lock_guard guard(lock_);
    return seen_;
}

int LoopbackServer::requestCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(seen_.size());
}

void LoopbackServer::Hold(const httplib::Request& req) {
    // Recorded and counted under one lock: a Release() that follows the request being seen frees it.
    std::unique_lock guard(lock_);
    RecordLocked(req);
    const int releases = releases_;
    released_.wait(guard, [&] { return releases_ > releases || stopping_; });
}

void LoopbackServer::Release() {
    {
        std::lock_guard guard(lock_);
        ++releases_;
    }
    released_.notify_all();
}

}  // namespace mf::test
