#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "tools/api_server/request_log.h"
#include "tools/api_server/routes.h"
#include "tools/api_server/serving.h"

namespace MergefrontApi {

class Worker;

// One client connection, a small state machine run by its worker's thread alone:
//   Idle     waiting for a request's first byte (the idle time-out)
//   Reading  a request has begun: its head and body must arrive by the request deadline
//   Writing  the answer is going out, in one write
//   Closing  the answer said close: the client's leftovers are read and dropped, briefly
// The worker's sweep calls Tick; a deadline passed while Reading is answered with 408, anything else is
// closed.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Worker& worker, boost::asio::ip::tcp::socket socket);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Start();
    void Tick(Clock::time_point now);
    // The server is stopping: an idle connection closes now, a busy one after its answer.
    void Drain();

private:
    enum class Phase { Idle, Reading, Writing, Closing };
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    void AwaitRequest(Clock::time_point now);
    void Read();
    void OnRead(const boost::system::error_code& error, std::size_t bytes);
    void BeginRequest(Clock::time_point now);
    void Parse();
    void Answer(const Reply& reply, bool keepAlive);
    void OnWritten(const boost::system::error_code& error);
    void Linger();
    void Close();
    // `deadline`, or the drain's end when the server is stopping and that comes first.
    Clock::time_point WithinDrain(Clock::time_point deadline) const;

    Worker& worker_;
    Serving& serving_;
    boost::asio::ip::tcp::socket socket_;
    boost::beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    Phase phase_ = Phase::Idle;
    Clock::time_point deadline_{};
    Clock::time_point started_{};
    bool timedOut_ = false;
    bool keepAlive_ = false;
    bool headRead_ = false;
    bool startLineRead_ = false;
    std::string out_;
    RequestRecord record_;
    MetricPath metricPath_ = MetricPath::Other;
    std::list<Connection*>::iterator place_;
};

}  // namespace MergefrontApi
