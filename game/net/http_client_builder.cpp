/*
 * Collects the parts of a request and joins its URL from them. The setters only store their value
 * and return the builder for chaining. Build changes nothing, so the same builder can give the
 * cache key's text without "vid" first and the address to send to later.
 */
#include "game/net/http_client_builder.h"

#include "engine/core/settings.h"
#include "game/net/query_text.h"

std::string HttpClientBuilder::ConfiguredBaseUrl() {
    std::string url = engine::Settings::Get(BaseUrlSetting, "");
    // Segments are appended after a "/" of their own.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

HttpClientBuilder::HttpClientBuilder() : baseUrl(ConfiguredBaseUrl()) {}

HttpClientBuilder::HttpClientBuilder(std::string baseUrl) : baseUrl(std::move(baseUrl)) {}

HttpClientBuilder& HttpClientBuilder::Path(std::string path) {
    paths.push_back(std::move(path));
    return *this;
}

HttpClientBuilder& HttpClientBuilder::Param(std::string key, std::string value) {
    parameters.Add(std::move(key), std::move(value));
    return *this;
}

HttpClientBuilder& HttpClientBuilder::Header(std::string field, std::string value) {
    headers.Add(std::move(field), std::move(value));
    return *this;
}

HttpClientBuilder& HttpClientBuilder::Body(std::string text) {
    body = std::move(text);
    return *this;
}

HttpClientBuilder& HttpClientBuilder::Bytes(std::string bytes) {
    uploadBytes = std::move(bytes);
    return *this;
}

HttpClientBuilder& HttpClientBuilder::Method(HttpMethod method) {
    httpMethod = method;
    return *this;
}

HttpClientBuilder& HttpClientBuilder::ContentType(std::string type) {
    contentType = std::move(type);
    return *this;
}

HttpClientBuilder& HttpClientBuilder::MultiPartBody(MultipartFormSection section) {
    multiPartBodyData.push_back(std::move(section));
    return *this;
}

// With base B, path "config" and parameters vid=7 and lang=2 the result is B/config?vid=7&lang=2,
// or B/config?lang=2 when "vid" is ignored.
std::string HttpClientBuilder::Build(bool isIgnoreVid) const {
    std::string url = baseUrl;
    for (const std::string& path : paths)
        url += "/" + path;
    if (parameters.empty()) return url;
    url += '?';
    // Cleared only once a parameter is written, so leaving out a leading "vid" does not put an "&"
    // right after the "?".
    bool first = true;
    for (const auto& [key, value] : parameters) {
        if (isIgnoreVid && key == "vid") continue;
        if (!first) url += '&';
        url += QueryText(key) + "=" + QueryText(value);
        first = false;
    }
    return url;
}
