#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "game/net/http_client.h"
#include "game/net/http_client_builder.h"

// The base of every call to the game's API server, one object per call: it adds the device header, sends
// through an HttpClient on the scene object it was made with, checks the answer's envelope (ApiEnvelope)
// and may keep successful answers in the SimpleCache, so that a later identical request is answered from
// there. Exactly one of OnSuccess, OnError and OnCacheRestore follows a request, unless the scene object is
// destroyed or deactivated first (then none does).
//
// An API lives as long as its request: make it with std::make_shared; the request keeps it alive until
// its answer has been handled.
class BaseAPI : public std::enable_shared_from_this<BaseAPI> {
public:
    explicit BaseAPI(engine::GameObject& sceneObject);
    virtual ~BaseAPI() = default;

    void SendRequest(HttpClientBuilder builder);
    // Forgets the cached answer of this request.
    bool ClearCache(const HttpClientBuilder& builder);
    // The request's cache key: the MD5 of its URL without the "vid" parameter, as 32 lower-case
    // hexadecimal digits; so two requests that differ only in "vid" share one entry.
    static std::string GetCacheFileName(const HttpClientBuilder& builder);

    engine::Ref<HttpClient> httpClient;
    std::function<void(const std::string& json)> OnSuccess;
    std::function<void(const std::string& error, std::int32_t code)> OnError;
    std::function<void(const std::string& cached)> OnCacheRestore;
    std::function<void()> OnPost;
    bool IsSaveCache = false;
    std::int32_t Expired = 0;  // seconds an answer stays in the cache; 0 or less: the cache's default
    bool ForceRequest = false;
    bool IsBase64Encoded = false;
    bool IsEncrypted = false;  // the answer is scrambled (TextShifter)

    static constexpr const char* BasicInfoHeader = "Basic-Info";

protected:
    engine::Ref<engine::GameObject> sceneObject;

private:
    void OnHttpSuccess(const std::string& body);
    void OnHttpError(const std::string& errorText);
    void Fail(const std::string& error, std::int32_t code);

    std::string cacheKey_;
};
