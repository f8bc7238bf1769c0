#pragma once

#include <cstdint>
#include <string>

#include "tools/api_server/metrics.h"

namespace MergefrontApi {

// An answer before it is put on the wire.
struct Reply {
    int status = 200;
    std::string body;
    const char* contentType = "application/json";
    bool allowHeader = false;  // a 405 names the methods the path takes
};

// What an answer may depend on besides the request.
struct RouteContext {
    std::int64_t now = 0;  // Unix seconds, with the time offset
    bool draining = false;
    const Metrics* metrics = nullptr;
};

// The methods every path takes, as the Allow header of a 405 lists them.
inline constexpr const char* kAllowedMethods = "GET, HEAD";

// The answer to `method` at `path` (decoded, without its query).
Reply Route(const std::string& method, const std::string& path, const RouteContext& context);
// True when `method` at `path` is refused (404, 405) whatever the request's body says: such a request is
// answered without waiting for its body.
bool RefusedWhateverItsBody(const std::string& method, const std::string& path);
// The metrics' name for `path`.
MetricPath MetricPathOf(const std::string& path);
// The envelope of an error the server answers with `status`: {"code": status, "msg": msg}.
Reply ErrorReply(int status, const std::string& msg);

// The path of a request target: the part before '?', %XX decoded (a '%' not followed by two hex digits
// stays as it is). Empty when the target is not a path at all (no leading '/').
std::string DecodedPath(const std::string& target);

}  // namespace MergefrontApi
