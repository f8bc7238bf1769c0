/*
 * Runs connections on one thread's event loop. Adopt and Drain post their work to that loop, so
 * the list and the draining flag need no lock as long as Enlist and Dismiss are called there too.
 * Run starts the sweep, which then rearms itself.
 */
#include "tools/api_server/worker.h"

#include <boost/asio/post.hpp>
#include <memory>

#include "tools/api_server/connection.h"

namespace MergefrontApi {
namespace {
constexpr auto kSweepEvery = std::chrono::milliseconds(100);
}  // namespace

Worker::Worker(Serving& serving)
    : serving_(serving),
      shard_(serving.metrics.AddShard()),
      work_(boost::asio::make_work_guard(context_)),
      sweep_(context_) {}

void Worker::Adopt(boost::asio::ip::tcp::socket socket) {
    boost::asio::post(context_, [this, socket = std::move(socket)]() mutable {
        auto connection = std::make_shared<Connection>(*this, std::move(socket));
        if (draining_) return;  // the stop came first: the connection closes as it goes
        connection->Start();
    });
}

void Worker::Drain() {
    boost::asio::post(context_, [this] {
        draining_ = true;
        // Closing only cancels a connection's reads: it leaves the list later, not during this walk.
        for (Connection* connection : connections_)
            connection->Drain();
        EndIfDrained();
    });
}

void Worker::Run() {
    Sweep();
    context_.run();
}

std::list<Connection*>::iterator Worker::Enlist(Connection* connection) {
    return connections_.insert(connections_.end(), connection);
}

void Worker::Dismiss(std::list<Connection*>::iterator place) {
    connections_.erase(place);
}

void Worker::Sweep() {
    const Clock::time_point now = Clock::now();
    // Tick must not dismiss its connection before returning: erasing the current element would
    // break this walk.
    for (Connection* connection : connections_)
        connection->Tick(now);
    // Notices connections that left since the last sweep, so the loop ends about 100 ms after the
    // last one at the latest, if not held up.
    if (draining_) EndIfDrained();
    sweep_.expires_after(kSweepEvery);
    sweep_.async_wait([this](const boost::system::error_code& error) {
        if (!error) Sweep();
    });
}

void Worker::EndIfDrained() {
    // An explicit stop is needed: the work guard and the rearmed timer would keep run() from
    // returning.
    if (connections_.empty()) context_.stop();
}

}  // namespace MergefrontApi
