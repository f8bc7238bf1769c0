#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "game/net/multipart_form_section.h"

struct CurlLibrary;

// One HTTP exchange as the transport sees it.
struct HttpRequest {
    std::string method = "GET";  // GET, POST or PUT
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
    std::string body;                                          // POST or PUT bytes
    std::vector<MultipartFormSection> form;                    // a multipart POST when not empty
    double timeOutSeconds = 15;
};

struct HttpOutcome {
    bool failed = false;    // no answer (network, time-out, TLS) or an HTTP error status
    long status = 0;        // the HTTP response code; 0 without an answer
    std::string errorText;  // why it failed: libcurl's text, or the status line ("HTTP/1.1 404 Not Found")
    std::string body;       // the response bytes
};

// A request in flight. The transport completes it between frames; Cancel() drops it without an outcome.
class HttpTransfer {
public:
    ~HttpTransfer();
    bool finished() const { return finished_; }
    const HttpOutcome& outcome() const { return outcome_; }
    void Cancel() { cancelled_ = true; }

    // libcurl's side of the transfer, known only where libcurl is used.
    struct Curl;

private:
    friend class HttpTransfers;
    std::unique_ptr<Curl> curl_;
    HttpOutcome outcome_;
    bool finished_ = false;
    bool cancelled_ = false;
};

// The engine's libcurl multi handle. Every frame, at the frame's start, it moves the transfers on without
// waiting for any of them and completes those that have ended, so a request never holds up a frame and its
// outcome is read on the main thread. Certificates are always verified; only http and https are spoken.
// libcurl itself is loaded by the first request (CurlLibrary): a run that asks no server never maps it.
class HttpTransfers : public engine::EngineService {
public:
    // Larger answers are refused: nothing the game asks for comes near it.
    static constexpr std::size_t MaxResponseBytes = 16 * 1024 * 1024;

    explicit HttpTransfers(engine::Engine& engine);
    ~HttpTransfers() override;
    HttpTransfers(const HttpTransfers&) = delete;
    HttpTransfers& operator=(const HttpTransfers&) = delete;

    static HttpTransfers& Current() { return engine::Engine::Current().Service<HttpTransfers>(); }

    // Never throws: a request libcurl cannot take comes back finished and failed.
    std::shared_ptr<HttpTransfer> Start(const HttpRequest& request);
    std::size_t inFlight() const { return active_.size(); }

private:
    // libcurl and the multi handle, loaded and made by the first request; false, with why, when they cannot be.
    bool Ready(std::string& error);
    void Poll();
    void Finish(HttpTransfer& transfer, int curlCode);
    void Remove(HttpTransfer& transfer);

    engine::Engine& engine_;
    int systemId_ = 0;
    const CurlLibrary* curl_ = nullptr;
    void* multi_ = nullptr;
    std::vector<std::shared_ptr<HttpTransfer>> active_;
};
