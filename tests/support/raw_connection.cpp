/*
 * Speaks HTTP over a plain loopback socket, with no client library between the test and the bytes.
 * The constructor connects and then makes the socket non-blocking, so Send and ReadSome wait in
 * poll and can keep to their time limits. Whatever arrives collects in received_: Receive cuts
 * whole answers off its front and leaves the rest for the next call, while ClosedWithin throws it
 * away. Once ended_ is set, no more is read.
 */
#include "tests/support/raw_connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace mf::test {
namespace {
using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, never below 0: poll takes a negative time-out as "wait for
// ever". Fractions are cut off, so the last part of a millisecond already counts as over.
int Remaining(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char can have.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
}  // namespace

RawConnection::RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // Only after connect, which may therefore block; a non-blocking connect would return before
    // the connection stood.
    if (fd_ >= 0) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::Send(std::string_view bytes, std::chrono::milliseconds limit) {
    const Clock::time_point until = Clock::now() + limit;
    while (!bytes.empty() && fd_ >= 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; the SIGPIPE sent
        // otherwise would end the whole test program.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        // A full send buffer or an interrupted call is no failure: both go on to the poll below
        // and try again.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        pollfd wait{fd_, POLLOUT, 0};
        if (Remaining(until) == 0 || ::poll(&wait, 1, std::min(Remaining(until), 100)) < 0) return false;
    }
    return bytes.empty();
}

// True means that more may still come, not that bytes arrived: a wait that runs out returns true
// as well, and the callers watch their own deadlines.
bool RawConnection::ReadSome(std::chrono::milliseconds limit) {
    if (fd_ < 0 || ended_) return false;
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(limit.count())) <= 0) return true;
    char chunk[65536];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n > 0) {
        received_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    // Zero bytes are the server's orderly close, a remaining error is for example a reset; both
    // end the stream for good.
    ended_ = true;
    return false;
}

std::optional<RawAnswer> RawConnection::Receive(std::chrono::milliseconds limit) {
    const Clock::time_point until = Clock::now() + limit;
    for (;;) {
        // The buffer is searched before anything is read, so an answer that came along with an
        // earlier one is returned without waiting.
        const std::size_t headEnd = received_.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            RawAnswer answer;
            const std::string head = received_.substr(0, headEnd);
            const std::size_t space = head.find(' ');
            // In "HTTP/1.1 200 OK" the space is at 8, so the number is read from 9 on: 200.
            if (space != std::string::npos) answer.status = std::atoi(head.c_str() + space + 1);
            // Starts at the first line break, which skips the status line. The last header has no
            // line break after it in head, so it runs to the end.
            for (std::size_t at = head.find("\r\n"); at != std::string::npos;) {
                const std::size_t next = head.find("\r\n", at + 2);
                const std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
                const std::size_t colon = line.find(':');
                if (colon != std::string::npos)
                    answer.headers[Lower(line.substr(0, colon))] = line.substr(line.find_first_not_of(' ', colon + 1));
                at = next;
            }
            const std::size_t length = answer.headers.contains("content-length")
                                           ? std::stoul(answer.headers["content-length"])
                                           : 0;
            // The 4 is the blank line's "\r\n\r\n": with headEnd 60 and a length of 20, the answer
            // is whole at 84 bytes. Until then the loop reads on and parses the head anew.
            if (received_.size() >= headEnd + 4 + length) {
                answer.body = received_.substr(headEnd + 4, length);
                received_.erase(0, headEnd + 4 + length);
                return answer;
            }
        }
        if (Remaining(until) == 0 || !ReadSome(std::chrono::milliseconds(std::min(Remaining(until), 100))))
            return std::nullopt;
    }
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds limit) {
    const Clock::time_point until = Clock::now() + limit;
    // Reads at least once, even with a limit of 0, since only a read can find the end of the
    // stream.
    while (ReadSome(std::chrono::milliseconds(std::min(Remaining(until), 100)))) {
        received_.clear();
        if (Remaining(until) == 0) return false;
    }
    return true;
}

// Asks the socket alone; bytes already in received_ do not count.
bool RawConnection::Readable() {
    pollfd wait{fd_, POLLIN, 0};
    return fd_ >= 0 && ::poll(&wait, 1, 0) > 0;
}

}  // namespace mf::test
