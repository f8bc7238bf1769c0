#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <list>

#include "tools/api_server/metrics.h"
#include "tools/api_server/serving.h"

namespace MergefrontApi {

class Connection;

// One serving thread: its own event loop, the connections handed to it, its metrics shard, and a sweep
// that enforces every connection's deadline ten times a second (a timer per connection would cost a
// timer update on every request).
class Worker {
public:
    explicit Worker(Serving& serving);

    boost::asio::io_context& context() { return context_; }
    Serving& serving() { return serving_; }
    MetricShard& shard() { return shard_; }

    // From any thread: serve `socket` on this worker.
    void Adopt(boost::asio::ip::tcp::socket socket);
    // From any thread: close what is idle, bound the rest by the drain deadline, end once none is left.
    void Drain();
    // Runs the loop on the calling thread until the worker has drained.
    void Run();

    std::list<Connection*>::iterator Enlist(Connection* connection);
    void Dismiss(std::list<Connection*>::iterator place);

private:
    void Sweep();
    void EndIfDrained();

    Serving& serving_;
    MetricShard& shard_;
    // Before the loop: connections still waiting in it at the end leave its destructor by this list.
    std::list<Connection*> connections_;
    bool draining_ = false;
    boost::asio::io_context context_{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    boost::asio::steady_timer sweep_;
};

}  // namespace MergefrontApi
