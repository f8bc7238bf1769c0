#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "game/net/http_client_builder.h"
#include "game/net/http_transfers.h"

// One request, sent once, as a component on a scene object: it runs as a frame routine of that object, so
// its callbacks come on the main thread between frames, and none comes once the object is destroyed or
// deactivated (the request is then dropped). After OnSuccess or OnError the client removes itself.
class HttpClient : public engine::Component {
public:
    static constexpr int TIME_OUT = 15;  // seconds

    // Attaches a new client for `builder` to `owner`; set the callbacks and IsEncode, then call Request().
    static HttpClient* Create(engine::GameObject& owner, HttpClientBuilder builder);

    // Only the first call sends. A POST calls OnPost first; one with neither body nor form sections is
    // then not sent, and no callback follows.
    void Request();

    std::optional<std::string> Data;  // the response body after success (Base64 of its bytes when IsEncode)
    std::int32_t Status = 0;          // the HTTP response code; 0 when no answer came
    std::string ErrorMsg;             // why the request failed
    HttpClientBuilder httpClientBuilder;
    bool isStartRequest = false;
    std::function<void()> OnError, OnSuccess, OnPost;
    bool IsEncode = false;
    // TIME_OUT unless a test needs a request to outlast a shorter one.
    double timeOutSeconds = TIME_OUT;

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }

private:
    engine::Routine Send();
    std::optional<HttpRequest> Describe() const;
    void Complete(const HttpOutcome& outcome);
};
