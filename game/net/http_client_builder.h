#pragma once

#include <charconv>
#include <string>
#include <type_traits>
#include <vector>

#include "game/net/http_method.h"
#include "game/net/insertion_ordered_map.h"
#include "game/net/multipart_form_section.h"

// What one request needs, collected by chained setters:
//     HttpClientBuilder().Path("config").Path("tssca").Param("vid", 7).Build(false)
// Parameters and headers keep the order they were added in; adding a key twice throws
// std::invalid_argument.
class HttpClientBuilder {
public:
    // The setting that holds the API server's base URL (settings.conf, MERGEFRONT_API_URL, --api-url).
    static constexpr const char* BaseUrlSetting = "api.url";
    // The configured base URL without a trailing "/"; empty when none is configured (the game is offline).
    static std::string ConfiguredBaseUrl();

    // The configured base URL.
    HttpClientBuilder();
    explicit HttpClientBuilder(std::string baseUrl);

    HttpClientBuilder& Path(std::string path);
    HttpClientBuilder& Param(std::string key, std::string value);
    template <class Number>
    requires std::is_arithmetic_v<Number> &&
        (!std::is_same_v<Number, bool>)HttpClientBuilder& Param(std::string key, Number value) {
        return Param(std::move(key), TextOf(value));
    }
    HttpClientBuilder& Header(std::string field, std::string value);
    template <class Number>
    requires std::is_arithmetic_v<Number> &&
        (!std::is_same_v<Number, bool>)HttpClientBuilder& Header(std::string field, Number value) {
        return Header(std::move(field), TextOf(value));
    }
    HttpClientBuilder& Body(std::string body);
    HttpClientBuilder& Bytes(std::string bytes);
    HttpClientBuilder& Method(HttpMethod method);
    HttpClientBuilder& ContentType(std::string contentType);
    HttpClientBuilder& MultiPartBody(MultipartFormSection section);

    // The base URL, "/" and each path segment, then "?" and the parameters as key=value joined by "&"
    // (keys and values through QueryText). With `isIgnoreVid` the parameter "vid" is left out, but the "?"
    // stays when there were parameters.
    std::string Build(bool isIgnoreVid) const;

    std::string baseUrl;
    std::vector<std::string> paths;
    InsertionOrderedMap<std::string> parameters;
    InsertionOrderedMap<std::string> headers;
    std::string body;
    std::vector<MultipartFormSection> multiPartBodyData;
    std::string uploadBytes;
    HttpMethod httpMethod = HttpMethod::Get;
    std::string contentType = "application/json";

private:
    // The shortest text that reads back as the same number.
    template <class Number>
    static std::string TextOf(Number value) {
        char text[64];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
        return std::string(text, end);
    }
};
