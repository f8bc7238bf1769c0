#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <string>
#include <vector>

#include "tools/api_server/worker.h"

namespace MergefrontApi {

// The listening socket, on the first worker's loop: hands each new connection to the workers in turn and
// stops accepting while the connection limit is reached (the kernel's backlog holds the rest).
class Acceptor {
public:
    Acceptor(std::vector<std::unique_ptr<Worker>>& workers, int maxConnections);

    // The bound port, or -1.
    int Bind(const std::string& host, int port);
    void Start();
    // From any thread: a connection has closed.
    void ConnectionClosed();
    // From any thread: accept no more.
    void Close();

private:
    void Accept();

    std::vector<std::unique_ptr<Worker>>& workers_;
    Worker& home_;
    boost::asio::ip::tcp::acceptor socket_;
    boost::asio::steady_timer retry_;
    int maxConnections_;
    std::atomic<int>& open_;
    std::atomic<bool> paused_{false};
    bool closed_ = false;
    std::size_t next_ = 0;
};

}  // namespace MergefrontApi
