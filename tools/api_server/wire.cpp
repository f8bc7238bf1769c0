/*
 * Turns replies into HTTP/1.x bytes and maps failures to read a request onto error replies.
 * UnreadableReply and TimedOutReply only build a Reply; WireReply is what makes bytes of one. No
 * state is kept between calls.
 */
#include "tools/api_server/wire.h"

#include <boost/beast/http/error.hpp>

namespace MergefrontApi {
namespace {

namespace http = boost::beast::http;

const char* ReasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 431: return "Request Header Fields Too Large";
        case 503: return "Service Unavailable";
        // A status without a case keeps its own number but gets this phrase: 429 would go out as
        // "429 Internal Server Error".
        default: return "Internal Server Error";
    }
}

}  // namespace

std::string WireReply(const Reply& reply, unsigned version, bool keepAlive, bool headOnly) {
    std::string out;
    // 160 is only room set aside for the head; a longer one makes the string grow.
    out.reserve(160 + (headOnly ? 0 : reply.body.size()));
    out += version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
    out += std::to_string(reply.status);
    out += ' ';
    out += ReasonPhrase(reply.status);
    out += "\r\nContent-Type: ";
    out += reply.contentType;
    out += "\r\nContent-Length: ";
    // The body's length is given even when headOnly leaves the body out, as an answer to HEAD may
    // do: a 42-byte body says 42, and nothing follows the blank line.
    out += std::to_string(reply.body.size());
    out += "\r\n";
    if (reply.allowHeader) {
        out += "Allow: ";
        out += kAllowedMethods;
        out += "\r\n";
    }
    // HTTP/1.1 keeps a connection unless told; HTTP/1.0 closes one unless told.
    if (!keepAlive) {
        out += "Connection: close\r\n";
    } else if (version == 10) {
        out += "Connection: keep-alive\r\n";
    }
    out += "\r\n";
    if (!headOnly) out += reply.body;
    return out;
}

Reply UnreadableReply(const boost::system::error_code& error, bool startLineRead) {
    if (error == http::error::body_limit) return ErrorReply(413, "the request is too large");
    if (error == http::error::header_limit) {
        // The head did not fit: when not even its first line ended, it is the address that is too long.
        if (!startLineRead)
            return ErrorReply(414, "the request's address is too long");
        return ErrorReply(431, "the request's header fields are too large");
    }
    // Every parser error other than the two size limits ends here.
    return ErrorReply(400, "the request cannot be read");
}

Reply TimedOutReply() {
    return ErrorReply(408, "the request did not arrive in time");
}

}  // namespace MergefrontApi
