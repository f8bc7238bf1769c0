/*
 * Turns a method and a decoded path into a reply, with one table deciding which paths exist, how
 * each is counted and what it answers. A request target goes through DecodedPath first; the result
 * is then matched byte for byte by Route, RefusedWhateverItsBody and MetricPathOf. Since all three
 * search the same table, they agree on what is known. No state is kept here: whatever varies
 * between answers comes in through RouteContext.
 */
#include "tools/api_server/routes.h"

#include <nlohmann/json.hpp>

namespace MergefrontApi {
namespace {

// A client's path need not be UTF-8: its bytes are replaced in the answer rather than the answer refused.
std::string Dump(const nlohmann::json& envelope) {
    return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Code 0 marks success inside the body, where ErrorReply puts the HTTP status instead.
Reply Success(const nlohmann::json& data) {
    return {200, Dump({{"code", 0}, {"data", data}})};
}

struct Endpoint {
    const char* path;
    MetricPath metricPath;
    Reply (*answer)(const RouteContext&);
};

const Endpoint kEndpoints[] = {
    {"/config/tssca", MetricPath::Time, [](const RouteContext& c) { return Success({{"ts", c.now}}); }},
    // A balancer's check: 503 as soon as a stop begins, so that it sends no new requests here.
    {"/healthz", MetricPath::Health,
     [](const RouteContext& c) {
         return c.draining ? ErrorReply(503, "the server is stopping") : Success({{"status", "serving"}});
     }},
    {"/metrics", MetricPath::Metrics,
     [](const RouteContext& c) {
         // Without metrics in the context the answer is still 200, with an empty body.
         return Reply{200, c.metrics ? c.metrics->Render() : std::string(),
                      "text/plain; version=0.0.4; charset=utf-8"};
     }},
};

const Endpoint* FindEndpoint(const std::string& path) {
    for (const Endpoint& endpoint : kEndpoints)
        if (path == endpoint.path) return &endpoint;
    return nullptr;
}

bool TakesMethod(const std::string& method) {
    return method == "GET" || method == "HEAD";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Reply ErrorReply(int status, const std::string& msg) {
    return {status, Dump({{"code", status}, {"msg", msg}})};
}

// The path is checked before the method, so a POST to an unknown path gets 404, not 405. HEAD gets
// the same reply as GET, body included.
Reply Route(const std::string& method, const std::string& path, const RouteContext& context) {
    const Endpoint* endpoint = FindEndpoint(path);
    if (endpoint == nullptr) return ErrorReply(404, "unknown path " + path);
    if (!TakesMethod(method)) {
        Reply refused = ErrorReply(405, method + " is not answered at " + path);
        refused.allowHeader = true;
        return refused;
    }
    return endpoint->answer(context);
}

// Must test the same two conditions as Route, or a request could be answered early that Route
// would have accepted.
bool RefusedWhateverItsBody(const std::string& method, const std::string& path) {
    return FindEndpoint(path) == nullptr || !TakesMethod(method);
}

// The method plays no part, so a 405 counts under the path it was sent to.
MetricPath MetricPathOf(const std::string& path) {
    const Endpoint* endpoint = FindEndpoint(path);
    return endpoint ? endpoint->metricPath : MetricPath::Other;
}

std::string DecodedPath(const std::string& target) {
    if (target.empty() || target[0] != '/') return {};
    // The query is cut off before decoding, so an encoded %3F becomes a '?' within the path
    // instead of starting a query.
    const std::string raw = target.substr(0, target.find('?'));
    std::string path;
    path.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Both digits must lie inside the text: "/a%2" keeps its '%'. "%2F" gives 2 * 16 + 15 =
        // 47, a '/'. Decoded bytes are not scanned again, so "%2541" ends as "%41".
        if (raw[i] == '%' && i + 2 < raw.size() && HexDigit(raw[i + 1]) >= 0 && HexDigit(raw[i + 2]) >= 0) {
            path += static_cast<char>(HexDigit(raw[i + 1]) * 16 + HexDigit(raw[i + 2]));
            i += 2;
        } else {
            path += raw[i];
        }
    }
    return path;
}

}  // namespace MergefrontApi
