#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mf::test {

// An HTTP answer as the raw connection read it.
struct RawAnswer {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    // The value of the header `lowerName`, empty when there is none.
    std::string header(const std::string& lowerName) const {
        const auto found = headers.find(lowerName);
        return found == headers.end() ? std::string() : found->second;
    }
};

// A TCP connection to 127.0.0.1 that sends exactly the bytes it is given, for requests no HTTP client
// would write. Every wait is bounded by the time it is given.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    // False when not all of `bytes` could be sent within `limit` (the server closed, or stopped reading).
    bool Send(std::string_view bytes, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // The next whole answer (head and Content-Length body), or nothing when none came within `limit`.
    std::optional<RawAnswer> Receive(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // True when the server closed the connection within `limit` (anything it still sent is dropped).
    bool ClosedWithin(std::chrono::milliseconds limit);
    // True when bytes or the end are there to read now (without waiting).
    bool Readable();

private:
    // Reads what is there within `limit` into received_; false at the end of the stream or on an error.
    bool ReadSome(std::chrono::milliseconds limit);

    int fd_ = -1;
    std::string received_;
    bool ended_ = false;
};

}  // namespace mf::test
