#pragma once

#include <cstdint>
#include <string>

#include "tools/api_server/server_options.h"

namespace MergefrontApi {

// What the log keeps of one answered request.
struct RequestRecord {
    std::string remote;  // the client's address
    std::string method;  // "-" when the request could not be read that far
    std::string path;    // decoded; "-" likewise
    int status = 0;
    std::int64_t micros = 0;  // from the first byte to the answer sent
};

// One line, without its line break: as text
//   2026-01-01T00:00:00Z 127.0.0.1 GET /config/tssca 200
// (any byte of the client's outside printable ASCII as \xHH), or as one JSON object with the same members
// and the duration.
std::string RequestLogLine(const RequestRecord& record, LogFormat format);
// A line of the server's own (listening, stopped) in the same format.
std::string ServerLogLine(const std::string& message, LogFormat format);

}  // namespace MergefrontApi
