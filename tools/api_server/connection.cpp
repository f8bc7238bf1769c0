/*
 * Carries a client connection through its requests as a chain of asynchronous steps: wait, read,
 * parse, answer, then wait again, go on with a pipelined request, or close. Each pending handler
 * holds a shared pointer to the connection, so the object lives as long as an operation is
 * outstanding and is destroyed when the last one ends without starting another. Phase and deadline
 * are shared between this chain and the calls from outside, Tick and Drain, which act by
 * cancelling or closing the socket or by moving the deadline.
 */
#include "tools/api_server/connection.h"

#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>

#include "tools/api_server/wire.h"
#include "tools/api_server/worker.h"

namespace MergefrontApi {
namespace {
namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;

constexpr std::size_t kReadChunk = 4096;

std::int64_t MicrosBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
}
}  // namespace

Connection::Connection(Worker& worker, asio::ip::tcp::socket socket)
    : worker_(worker),
      serving_(worker.serving()),
      socket_(std::move(socket)),
      buffer_(serving_.headLimit + kReadChunk) {
    place_ = worker_.Enlist(this);
}

// The connection leaves the worker's list and the acceptor's count here rather than in Close,
// since handlers may still hold it after its socket is closed.
Connection::~Connection() {
    worker_.Dismiss(place_);
    if (serving_.connectionClosed) serving_.connectionClosed();
}

void Connection::Start() {
    error_code ignored;
    // The answer leaves in one write and must not wait for the client's delayed acknowledgement.
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    const auto remote = socket_.remote_endpoint(ignored);
    record_.remote = ignored ? "-" : remote.address().to_string();
    AwaitRequest(Clock::now());
}

void Connection::AwaitRequest(Clock::time_point now) {
    phase_ = Phase::Idle;
    deadline_ = now + serving_.idleTimeout;
    // An idle connection holds no buffer until its next request's first bytes are there to read: ten
    // thousand of them cost a few megabytes, not forty.
    buffer_.shrink_to_fit();
    // This waits for readability without taking bytes. The phase is still Idle when Read follows,
    // which is how OnRead knows that a new request begins.
    socket_.async_wait(asio::socket_base::wait_read, [self = shared_from_this()](const error_code& error) {
        if (error || self->phase_ != Phase::Idle) {
            self->Close();
            return;
        }
        self->Read();
    });
}

// timedOut_ makes a deadline fire once; OnRead, OnWritten and Linger clear it when the connection
// moves on.
void Connection::Tick(Clock::time_point now) {
    if (now < deadline_ || timedOut_) return;
    timedOut_ = true;
    // A request under way gets its 408 from the read that the cancel ends; anything else just closes.
    if (phase_ == Phase::Reading) {
        error_code ignored;
        socket_.cancel(ignored);
    } else {
        Close();
    }
}

void Connection::Drain() {
    if (phase_ == Phase::Idle) {
        Close();
        return;
    }
    // A busy connection keeps its phase and can only get an earlier deadline.
    deadline_ = WithinDrain(deadline_);
}

Clock::time_point Connection::WithinDrain(Clock::time_point deadline) const {
    return serving_.draining ? std::min(deadline, serving_.drainDeadline) : deadline;
}

void Connection::Read() {
    // With a head limit of 8192 the buffer may hold 12288 bytes; if 10000 are waiting, only 2288
    // more are asked for.
    const std::size_t room = std::min(kReadChunk, buffer_.max_size() - buffer_.size());
    if (room == 0) {
        // The parser refuses a head past its limit before the buffer fills; this is only a backstop.
        Answer(ErrorReply(431, "the request's header fields are too large"), false);
        return;
    }
    socket_.async_read_some(buffer_.prepare(room),
                            [self = shared_from_this()](const error_code& error, std::size_t bytes) {
                                self->OnRead(error, bytes);
                            });
}

void Connection::OnRead(const error_code& error, std::size_t bytes) {
    // The deadline passed while reading (the cancelled read ends here, or one that finished just then).
    if (phase_ == Phase::Reading && timedOut_) {
        // Cleared so that Tick can also enforce the deadline of the 408 now being written.
        timedOut_ = false;
        Answer(TimedOutReply(), false);
        return;
    }
    // The client closing its side also arrives here as an error.
    if (error) {
        Close();
        return;
    }
    buffer_.commit(bytes);
    // Lingering: bytes are thrown away until the client closes or Tick ends it at the deadline.
    if (phase_ == Phase::Closing) {
        buffer_.consume(buffer_.size());
        Read();
        return;
    }
    if (phase_ == Phase::Idle) BeginRequest(Clock::now());
    Parse();
}

void Connection::BeginRequest(Clock::time_point now) {
    phase_ = Phase::Reading;
    started_ = now;
    // Set once per request and not moved by later reads, so sending a byte at a time gains no
    // extra time.
    deadline_ = WithinDrain(now + serving_.requestTimeout);
    record_.method = "-";
    record_.path = "-";
    headRead_ = false;
    startLineRead_ = false;
    metricPath_ = MetricPath::Other;
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(serving_.headLimit));
    parser_->body_limit(serving_.bodyLimit);
    // Eager parsing lets one put go past the head into the body, so headRead_ marks whether the
    // head has been handled.
    parser_->eager(true);
}

void Connection::Parse() {
    while (true) {
        error_code error;
        const auto data = buffer_.data();
        const std::size_t used = parser_->put(data, error);
        buffer_.consume(used);
        // The parser takes a request's first line as soon as it is whole, the fields only all together.
        startLineRead_ = startLineRead_ || used > 0;
        // What the parser did not consume stays in the buffer and is offered again together with
        // the next read.
        if (error == http::error::need_more) break;
        if (error) {
            Answer(UnreadableReply(error, startLineRead_), false);
            return;
        }
        if (parser_->is_header_done() && !headRead_) {
            headRead_ = true;
            const auto& head = parser_->get();
            record_.method = std::string(head.method_string());
            record_.path = DecodedPath(std::string(head.target()));
            if (record_.path.empty()) {
                // The log gets the raw target, since decoding gave nothing to show.
                record_.path = std::string(head.target());
                Answer(ErrorReply(400, "the request cannot be read"), false);
                return;
            }
            metricPath_ = MetricPathOf(record_.path);
        }
        if (parser_->is_done()) {
            const auto& request = parser_->get();
            const RouteContext context{serving_.Now(), serving_.draining, &serving_.metrics};
            // Bytes beyond this request remain in the buffer; OnWritten takes them as the next
            // one.
            Answer(Route(record_.method, record_.path, context), request.keep_alive());
            return;
        }
        if (parser_->is_header_done() && buffer_.size() == 0) break;
    }
    if (parser_->is_header_done() && RefusedWhateverItsBody(record_.method, record_.path)) {
        const RouteContext context{serving_.Now(), serving_.draining, &serving_.metrics};
        // The connection cannot stay: the rest of the unread body would be taken for the next
        // request.
        Answer(Route(record_.method, record_.path, context), false);
        return;
    }
    Read();
}

void Connection::Answer(const Reply& reply, bool keepAlive) {
    keepAlive_ = keepAlive && !serving_.draining;
    const bool headOnly = record_.method == "HEAD";
    // Without a whole head the client's version is unknown, and the answer goes out as HTTP/1.1.
    const unsigned version = parser_ && parser_->is_header_done() ? parser_->get().version() : 11;
    // The text is kept in a member because async_write needs it unchanged until its handler runs.
    out_ = WireReply(reply, version, keepAlive_, headOnly);
    record_.status = reply.status;
    phase_ = Phase::Writing;
    deadline_ = WithinDrain(Clock::now() + serving_.requestTimeout);
    asio::async_write(socket_, asio::buffer(out_),
                      [self = shared_from_this()](const error_code& error, std::size_t) {
                          self->OnWritten(error);
                      });
}

void Connection::OnWritten(const error_code& error) {
    const Clock::time_point now = Clock::now();
    record_.micros = MicrosBetween(started_, now);
    // Counting and logging come before the error check, so an answer that could not be delivered
    // is recorded too.
    worker_.shard().Count(metricPath_, record_.status, record_.micros);
    if (serving_.log) serving_.log(RequestLogLine(record_, serving_.logFormat));
    if (error) {
        Close();
        return;
    }
    if (!keepAlive_) {
        Linger();
        return;
    }
    parser_.reset();
    timedOut_ = false;
    // Checked before draining: a pipelined request still gets its answer, and Answer then marks
    // the connection to close.
    if (buffer_.size() > 0) {
        // The client sent its next request before this answer (pipelining): it has begun already.
        BeginRequest(now);
        Parse();
        return;
    }
    if (serving_.draining) {
        Close();
        return;
    }
    AwaitRequest(now);
}

void Connection::Linger() {
    phase_ = Phase::Closing;
    timedOut_ = false;
    deadline_ = WithinDrain(Clock::now() + serving_.lingerTime);
    error_code ignored;
    // Only the sending side is shut. Closing with unread input can make TCP reset the connection,
    // and the client might lose the answer.
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    buffer_.consume(buffer_.size());
    Read();
}

void Connection::Close() {
    error_code ignored;
    // Closing cancels the pending operations; their handlers run with an error and let go of the
    // connection.
    socket_.close(ignored);
}

}  // namespace MergefrontApi
