// The routes and the wire format without a socket: path decoding, the answers' statuses and headers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tools/api_server/routes.h"
#include "tools/api_server/wire.h"

namespace {

using MergefrontApi::DecodedPath;
using MergefrontApi::Route;
using MergefrontApi::RouteContext;

// DecodedPath drops the query, so the %41 in it never shows. An escape without two hex digits
// stays as written, as in /%zz%4. The empty result marks a target that does not begin with a
// slash, which Connection::Parse answers with 400.
TEST(ApiServerRoutesTest, TargetsDecodeToTheirPath) {
    const struct {
        const char* target;
        // A std::string because /%00 decodes to two bytes, a slash and a NUL, and a C string would
        // end before the second.
        std::string path;
    } cases[] = {
        {"/config/tssca", "/config/tssca"},
        {"/config/tssca?x=1&y=%41", "/config/tssca"},
        {"/config%2Ftssca", "/config/tssca"},
        {"/x%0Ay", std::string("/x\ny")},
        {"/%00", std::string("/\0", 2)},
        {"/100%", "/100%"},
        {"/%zz%4", "/%zz%4"},
        {"config", ""},
        {"http://example.com/config/tssca", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodedPath(c.target), c.path) << c.target;
}

TEST(ApiServerRoutesTest, EachPathAndMethodGetsItsAnswer) {
    const MergefrontApi::Metrics metrics;
    // The two contexts share their time and metrics and differ only in the draining flag: it turns
    // /healthz from 200 to 503 and leaves /config/tssca at 200.
    const RouteContext serving{1767225600, false, &metrics}, draining{1767225600, true, &metrics};
    const struct {
        const char* method;
        const char* path;
        const RouteContext* context;
        int status;
        bool allow;
    } cases[] = {
        {"GET", "/config/tssca", &serving, 200, false},   {"HEAD", "/config/tssca", &serving, 200, false},
        {"POST", "/config/tssca", &serving, 405, true},   {"BREW", "/healthz", &serving, 405, true},
        {"GET", "/healthz", &serving, 200, false},        {"GET", "/healthz", &draining, 503, false},
        {"GET", "/config/tssca", &draining, 200, false},  {"GET", "/metrics", &serving, 200, false},
        {"GET", "/config/tssca/", &serving, 404, false},  {"DELETE", "/nowhere", &serving, 404, false},
    };
    // An unknown path outweighs a wrong method: DELETE on /nowhere is 404, not 405. A trailing
    // slash makes another path, and Allow is expected with the 405 rows alone.
    for (const auto& c : cases) {
        const auto reply = Route(c.method, c.path, *c.context);
        EXPECT_EQ(reply.status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(reply.allowHeader, c.allow) << c.method << " " << c.path;
    }
    const auto time = Route("GET", "/config/tssca", serving);
    // Parsed values are compared, so key order and spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(time.body), nlohmann::json::parse(R"({"code":0,"data":{"ts":1767225600}})"));
    // A path that is no UTF-8 still gets its envelope.
    const auto odd = Route("GET", "/\xff\xfe", serving);
    EXPECT_EQ(odd.status, 404);
    EXPECT_EQ(nlohmann::json::parse(odd.body).at("code"), 404);
}

TEST(ApiServerRoutesTest, TheWireFormSaysWhetherTheConnectionStays) {
    const MergefrontApi::Reply reply = MergefrontApi::ErrorReply(405, "no");
    MergefrontApi::Reply refused = reply;
    refused.allowHeader = true;
    const std::string body = reply.body;
    // After the reply come the HTTP version as 11 or 10, whether the connection stays, and whether
    // the head goes alone.
    const std::string kept = MergefrontApi::WireReply(refused, 11, true, false);
    EXPECT_TRUE(kept.starts_with("HTTP/1.1 405 Method Not Allowed\r\n")) << kept;
    EXPECT_NE(kept.find("\r\nAllow: GET, HEAD\r\n"), std::string::npos);
    EXPECT_NE(kept.find("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
    // HTTP/1.1 keeps a connection by default, so nothing is said; an HTTP/1.0 client has to be
    // told, as the last case checks.
    EXPECT_EQ(kept.find("Connection:"), std::string::npos);
    EXPECT_TRUE(kept.ends_with("\r\n\r\n" + body));
    const std::string closing = MergefrontApi::WireReply(reply, 11, false, true);
    EXPECT_NE(closing.find("\r\nConnection: close\r\n"), std::string::npos);
    EXPECT_TRUE(closing.ends_with("\r\n\r\n")) << "HEAD: the head alone, with the body's length";
    const std::string old = MergefrontApi::WireReply(reply, 10, true, false);
    EXPECT_TRUE(old.starts_with("HTTP/1.0 405"));
    EXPECT_NE(old.find("\r\nConnection: keep-alive\r\n"), std::string::npos);
}

}  // namespace
