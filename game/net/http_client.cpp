/*
 * Runs one HTTP request as a routine on a scene object. Request starts Send, which has Describe
 * turn the builder into an HttpRequest, starts a transfer for it and waits until that is finished.
 * Complete then copies the outcome into the public fields, calls OnError or OnSuccess if set, and
 * removes the component.
 */
#include "game/net/http_client.h"

#include "engine/core/base64.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace {
// Drops the transfer when the routine ends before it has (its object destroyed or deactivated). It lives in
// the routine's frame, which may outlast the component when the routine was running as it was destroyed.
struct DropUnfinished {
    std::shared_ptr<HttpTransfer> transfer;
    ~DropUnfinished() {
        if (!transfer->finished()) transfer->Cancel();
    }
};
}  // namespace

HttpClient* HttpClient::Create(engine::GameObject& owner, HttpClientBuilder builder) {
    HttpClient* client = owner.AddComponent<HttpClient>();
    client->httpClientBuilder = std::move(builder);
    return client;
}

void HttpClient::Request() {
    if (isStartRequest) return;
    isStartRequest = true;
    StartCoroutine(Send());
}

std::optional<HttpRequest> HttpClient::Describe() const {
    const HttpClientBuilder& b = httpClientBuilder;
    HttpRequest request;
    request.url = b.Build(false);
    request.timeOutSeconds = timeOutSeconds;
    switch (b.httpMethod) {
        case HttpMethod::Put:
            request.method = "PUT";
            request.body = b.uploadBytes;
            break;
        case HttpMethod::Post:
            request.method = "POST";
            // A text body wins over form sections when both are set. With neither, the empty
            // result makes Send end before a transfer is started.
            if (!b.body.empty())
                request.body = b.body;
            else if (!b.multiPartBodyData.empty())
                request.form = b.multiPartBodyData;
            else
                return std::nullopt;
            break;
        default:
            request.method = "GET";
    }
    for (const auto& [field, value] : b.headers)
        request.headers.emplace_back(field, value);
    // A multipart form keeps the transport's type, which names the boundary between its parts.
    if (!b.contentType.empty() && request.form.empty())
        request.headers.emplace_back("Content-Type", b.contentType);
    return request;
}

engine::Routine HttpClient::Send() {
    // Called before Describe reads the builder, so a change OnPost makes to httpClientBuilder
    // still goes out.
    if (httpClientBuilder.httpMethod == HttpMethod::Post && OnPost) OnPost();
    const std::optional<HttpRequest> request = Describe();
    if (!request) co_return;
    DropUnfinished drop{HttpTransfers::Current().Start(*request)};
    HttpTransfer* transfer = drop.transfer.get();
    // The bare pointer holds through the wait because drop, in the same frame, shares ownership of
    // the transfer.
    co_await engine::Wait::Until([transfer] { return transfer->finished(); });
    Complete(transfer->outcome());
}

void HttpClient::Complete(const HttpOutcome& outcome) {
    Status = static_cast<std::int32_t>(outcome.status);
    // A callback may destroy the scene object and this client with it; the Ref is then empty, and
    // the Destroy at the end is left out.
    engine::Ref<HttpClient> self(this);
    if (outcome.failed) {
        engine::Log::Warning("HTTP request failed: " + outcome.errorText);
        Data.reset();
        ErrorMsg = outcome.errorText;
        if (OnError) OnError();
    } else {
        Data = IsEncode ? engine::Base64::Encode(outcome.body) : outcome.body;
        if (OnSuccess) OnSuccess();
    }
    if (self) engine::Destroy(this);
}
