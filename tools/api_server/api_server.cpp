/*
 * Builds the server from one shared Serving, a worker per thread and an acceptor that hands them
 * connections, and runs it from Listen to Stop. Listen lends its own thread to the first worker
 * and returns once the workers' loops have ended. Stop begins the drain and waits for that end;
 * the flags under stateLock_ settle which of the two came first.
 */
#include "tools/api_server/api_server.h"

#include <thread>

#include "tools/api_server/acceptor.h"
#include "tools/api_server/serving.h"
#include "tools/api_server/worker.h"

namespace MergefrontApi {
namespace {
int ThreadCount(int asked) {
    if (asked > 0) return asked;
    // hardware_concurrency may return 0 when the count is unknown, and the acceptor needs at least
    // one worker.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}
}  // namespace

ApiServer::ApiServer(const ServerOptions& options, LogLine log) : serving_(std::make_unique<Serving>()) {
    serving_->requestTimeout = std::chrono::seconds(options.requestTimeout);
    serving_->idleTimeout = std::chrono::seconds(options.idleTimeout);
    serving_->drainTime = std::chrono::seconds(options.drainTime);
    serving_->timeOffset = options.timeOffset;
    serving_->logFormat = options.logFormat;
    serving_->log = std::move(log);
    for (int i = ThreadCount(options.threads); i > 0; --i)
        workers_.push_back(std::make_unique<Worker>(*serving_));
    acceptor_ = std::make_unique<Acceptor>(workers_, options.maxConnections);
    serving_->connectionClosed = [this] { acceptor_->ConnectionClosed(); };
}

ApiServer::ApiServer(std::int64_t timeOffsetSeconds, LogLine log)
    : ApiServer(
          [timeOffsetSeconds] {
              ServerOptions options;
              options.timeOffset = timeOffsetSeconds;
              return options;
          }(),
          std::move(log)) {}

ApiServer::~ApiServer() {
    // Connections still queued in a loop are destroyed with it: they no longer report to the acceptor.
    serving_->connectionClosed = nullptr;
    // The acceptor's socket and timer belong to the first worker's loop, so it goes before the
    // workers.
    acceptor_.reset();
    workers_.clear();
}

int ApiServer::Bind(const std::string& host, int port) {
    return acceptor_->Bind(host, port);
}

bool ApiServer::Listen() {
    {
        std::lock_guard lock(stateLock_);
        if (stopRequested_) return true;
        listenStarted_ = true;
    }
    acceptor_->Start();
    std::vector<std::thread> threads;
    // Starts at 1 because worker 0 runs on this thread: four workers take three new threads.
    for (std::size_t i = 1; i < workers_.size(); ++i)
        threads.emplace_back([worker = workers_[i].get()] { worker->Run(); });
    workers_.front()->Run();
    for (std::thread& thread : threads)
        thread.join();
    {
        std::lock_guard lock(stateLock_);
        listenEnded_ = true;
    }
    ended_.notify_all();
    return true;
}

void ApiServer::Stop() {
    std::unique_lock lock(stateLock_);
    if (!stopRequested_) {
        stopRequested_ = true;
        // Without a Listen there is nothing to drain; the flag just set makes a later Listen
        // return at once.
        if (!listenStarted_) return;
        // WithinDrain reads the deadline only after it sees draining set, so the deadline is
        // stored first.
        serving_->drainDeadline = Clock::now() + serving_->drainTime;
        serving_->draining = true;
        acceptor_->Close();
        for (const auto& worker : workers_)
            worker->Drain();
    }
    if (!listenStarted_) return;
    // The wait releases stateLock_, which Listen needs in order to set listenEnded_.
    ended_.wait(lock, [this] { return listenEnded_; });
}

std::int64_t ApiServer::Now() const {
    return serving_->Now();
}

}  // namespace MergefrontApi
