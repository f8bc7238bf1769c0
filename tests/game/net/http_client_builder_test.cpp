/*
 * Covers the request builder without sending anything: the URL it makes, the values its setters
 * store, where its base URL comes from, and the content type found for a file name. Build takes a
 * flag that leaves out the "vid" parameter, so most URL cases state both forms. The base URL tests
 * need a fresh data folder because they read and write the engine's settings; the others work on
 * plain values.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/settings.h"
#include "game/net/content_type_util.h"
#include "game/net/http_client_builder.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(HttpClientBuilderTest, BuildsTheUrlFromSegmentsAndParametersInOrder) {
    const std::string B = "http://api.example:8080";
    // Parameters keep the order in which they were added, with or without "vid". The question mark
    // stays even when "vid" was the only one. Encoding covers spaces, control characters,
    // non-ASCII bytes and the signs & = # ?, so "d e#f?g" becomes d%20e%23f%3Fg, while a percent
    // sign passes unchanged. The name is compared exactly: "vid " with a space is kept.
    const struct {
        const char* name;
        HttpClientBuilder builder;
        std::string withVid, withoutVid;
    } cases[] = {
        {"segments only", HttpClientBuilder(B).Path("config").Path("tssca"), B + "/config/tssca",
         B + "/config/tssca"},
        {"one segment holding a slash", HttpClientBuilder(B).Path("config/tssca"), B + "/config/tssca",
         B + "/config/tssca"},
        {"a then vid", HttpClientBuilder(B).Param("a", 1).Param("vid", 7), B + "?a=1&vid=7", B + "?a=1"},
        {"vid first", HttpClientBuilder(B).Param("vid", 7).Param("a", 1).Param("b", "x"),
         B + "?vid=7&a=1&b=x", B + "?a=1&b=x"},
        {"only vid keeps the question mark", HttpClientBuilder(B).Param("vid", 7), B + "?vid=7", B + "?"},
        {"numbers in their shortest text", HttpClientBuilder(B).Param("f", 0.5).Param("n", -3),
         B + "?f=0.5&n=-3", B + "?f=0.5&n=-3"},
        // Plain keys and values are written unchanged; only what would break the request is encoded.
        {"unreserved and other printable text unchanged",
         HttpClientBuilder(B).Param("k", "a-b_c.d~e:f/g@h+%2!$'()*,;"), B + "?k=a-b_c.d~e:f/g@h+%2!$'()*,;",
         B + "?k=a-b_c.d~e:f/g@h+%2!$'()*,;"},
        {"the characters that break a request", HttpClientBuilder(B).Param("a&b=c", "d e#f?g"),
         B + "?a%26b%3Dc=d%20e%23f%3Fg", B + "?a%26b%3Dc=d%20e%23f%3Fg"},
        {"control characters", HttpClientBuilder(B).Param("t", std::string("a\tb\nc\x7F\0", 7)),
         B + "?t=a%09b%0Ac%7F%00", B + "?t=a%09b%0Ac%7F%00"},
        {"non-ASCII text byte by byte", HttpClientBuilder(B).Param("name", "Zoë"), B + "?name=Zo%C3%AB",
         B + "?name=Zo%C3%AB"},
        {"an encoded vid is another parameter", HttpClientBuilder(B).Param("vid ", 1).Param("vid", 2),
         B + "?vid%20=1&vid=2", B + "?vid%20=1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.builder.Build(false), c.withVid) << c.name;
        EXPECT_EQ(c.builder.Build(true), c.withoutVid) << c.name;
    }
}

TEST(HttpClientBuilderTest, AKeyAddedTwiceIsRefused) {
    HttpClientBuilder builder("http://b");
    builder.Param("a", 1).Header("X-One", "1");
    // A second value for a key throws and does not replace the first, and the builder stays usable
    // afterwards.
    EXPECT_THROW(builder.Param("a", 2), std::invalid_argument);
    EXPECT_THROW(builder.Header("X-One", "again"), std::invalid_argument);
    EXPECT_EQ(builder.Build(false), "http://b?a=1") << "the refused value is not kept";
    EXPECT_EQ(builder.headers.size(), 1u);
}

TEST(HttpClientBuilderTest, SettersChainAndDefaultsHold) {
    HttpClientBuilder builder("http://b");
    EXPECT_EQ(builder.httpMethod, HttpMethod::Get);
    EXPECT_EQ(builder.contentType, "application/json");
    builder.Method(HttpMethod::Post)
        .Body("{}")
        .ContentType("text/plain")
        .Bytes("raw")
        .MultiPartBody({"field", "value", "", ""});
    EXPECT_EQ(builder.httpMethod, HttpMethod::Post);
    EXPECT_EQ(builder.body, "{}");
    EXPECT_EQ(builder.contentType, "text/plain");
    EXPECT_EQ(builder.uploadBytes, "raw");
    // Parts are collected in a list, so each further call would add one where Body and Bytes hold
    // a single value.
    ASSERT_EQ(builder.multiPartBodyData.size(), 1u);
    // Fixes the number behind the enumerator, which reordering the enum would change.
    EXPECT_EQ(static_cast<int>(HttpMethod::Put), 2);
}

// A fresh data folder, whose settings file is read on first use.
using ConfiguredBaseUrlTest = mf::test::EngineTest;

TEST_F(ConfiguredBaseUrlTest, TheDefaultBaseUrlIsTheSetting) {
    // Nothing has been set in the fresh folder yet, so this check has to come before the loop.
    EXPECT_EQ(HttpClientBuilder().baseUrl, "") << "no server configured: offline";
    const struct {
        const char* setting;
        const char* baseUrl;
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"https://api.mergefront.example/v1/", "https://api.mergefront.example/v1"},
        {"http://h//", "http://h"},
    };
    for (const auto& c : cases) {
        engine::Settings::Set(HttpClientBuilder::BaseUrlSetting, c.setting);
        EXPECT_EQ(HttpClientBuilder().Path("config/tssca").Build(false),
                  std::string(c.baseUrl) + "/config/tssca")
            << c.setting;
    }
}

TEST(ContentTypeUtilTest, TypesByExtension) {
    // Upper and lower case count the same, and a dot in a folder name is no extension, as in
    // "a.b/c". A path without an extension, or with nothing after the dot, gives an empty type,
    // unlike "archive.tar.gz", which gets the general binary type.
    const struct {
        const char* path;
        const char* type;
    } cases[] = {
        {"a/b.PNG", "image/png"},
        {"photo.jpg", "image/jpeg"},
        {"x.JPEG", "image/jpeg"},
        {"x.jpe", "image/jpeg"},
        {"a.b/c", ""},
        {"noextension", ""},
        {"", ""},
        {"notes.", ""},
        {"archive.tar.gz", "application/octet-stream"},
        {"dir\\shot.png", "image/png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContentTypeUtil::GetFileContentType(c.path), c.type) << c.path;
}

}  // namespace
