#include "tools/api_server/acceptor.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>

namespace MergefrontApi {
namespace asio = boost::asio;
using boost::system::error_code;

Acceptor::Acceptor(std::vector<std::unique_ptr<Worker>>& workers, int maxConnections)
    : workers_(workers),
      home_(*workers.front()),
      socket_(home_.context()),
      retry_(home_.context()),
      maxConnections_(maxConnections),
      open_(home_.serving().metrics.openConnections()) {}

int Acceptor::Bind(const std::string& host, int port) {
    error_code error;
    asio::ip::tcp::resolver resolver(home_.context());
    const auto found = resolver.resolve(host, std::to_string(port),
                                        asio::ip::tcp::resolver::passive | asio::ip::tcp::resolver::numeric_service,
                                        error);
    if (error || found.empty()) return -1;
    const asio::ip::tcp::endpoint endpoint = *found.begin();
    socket_.open(endpoint.protocol(), error);
    if (error) return -1;
    // SO_REUSEADDR lets a restarted server take its port back at once; SO_REUSEPORT is left off, so that a
    // second server on a port in use fails instead of sharing it without a word.
    socket_.set_option(asio::socket_base::reuse_address(true), error);
    socket_.bind(endpoint, error);
    if (!error) socket_.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        socket_.close(error);
        return -1;
    }
    return socket_.local_endpoint(error).port();
}

void Acceptor::Start() {
    asio::post(home_.context(), [this] { Accept(); });
}

void Acceptor::Accept() {
    if (closed_) return;
    if (open_.load() >= maxConnections_) {
        paused_ = true;
        // A connection that closed between the count and the flag would never wake the acceptor, so count
        // again; one that took the flag meanwhile has already asked for another Accept.
        if (open_.load() >= maxConnections_) return;
        if (!paused_.exchange(false)) return;
    }
    Worker& worker = *workers_[next_];
    next_ = (next_ + 1) % workers_.size();
    socket_.async_accept(worker.context(), [this, &worker](const error_code& error, asio::ip::tcp::socket client) {
        if (closed_) return;
        if (error) {
            // Out of descriptors or a transient error: try again shortly rather than spin.
            retry_.expires_after(std::chrono::milliseconds(50));
            retry_.async_wait([this](const error_code& e) {
                if (!e) Accept();
            });
            return;
        }
        ++open_;
        worker.Adopt(std::move(client));
        Accept();
    });
}

void Acceptor::ConnectionClosed() {
    --open_;
    if (paused_.exchange(false)) asio::post(home_.context(), [this] { Accept(); });
}

void Acceptor::Close() {
    asio::post(home_.context(), [this] {
        closed_ = true;
        error_code ignored;
        socket_.close(ignored);
        retry_.cancel();
    });
}

}  // namespace MergefrontApi
