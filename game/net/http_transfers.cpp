/*
 * Runs HTTP requests side by side from the frame loop without blocking it, through one libcurl
 * multi handle. Start turns a request into an easy handle with its own buffers and adds it to the
 * set. Poll, called at each frame start, lets libcurl move data through the callbacks and hands
 * completed transfers to Finish, which fills in the outcome. The active list shares ownership of
 * each running transfer, so its buffers stay in place until Remove has taken the handle out of the
 * set.
 */
#include "game/net/http_transfers.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/log.h"
#include "game/net/curl_library.h"

// What libcurl writes into while the transfer runs.
struct HttpTransfer::Curl {
    const CurlLibrary& lib;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* form = nullptr;
    // libcurl keeps this address, and that of the whole struct, for the length of the transfer, so
    // the struct must not move while the handle is in use.
    char error[CURL_ERROR_SIZE] = {};
    std::string body;
    std::string statusLine;
    bool tooLarge = false;
    explicit Curl(const CurlLibrary& library) : lib(library) {}
    // The handle must have left the multi set before this runs; the null checks let a transfer
    // that failed half-way through its set-up be freed too.
    ~Curl() {
        if (form) lib.mime_free(form);
        if (headers) lib.slist_free_all(headers);
        if (easy) lib.easy_cleanup(easy);
    }
};

HttpTransfer::~HttpTransfer() = default;

namespace {
CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

// Keeps the body, up to the cap; a larger answer ends the transfer.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& c = *static_cast<HttpTransfer::Curl*>(user);
    const std::size_t bytes = size * count;
    if (c.body.size() + bytes > HttpTransfers::MaxResponseBytes) {
        c.tooLarge = true;
        // Taking fewer bytes than were offered makes libcurl abort with a write error; the flag
        // lets Finish name the real cause.
        return 0;
    }
    c.body.append(data, bytes);
    return bytes;
}

// Keeps the last status line ("HTTP/1.1 404 Not Found"): after a redirect, the final answer's.
std::size_t KeepStatusLine(char* data, std::size_t size, std::size_t count, void* user) {
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);
        static_cast<HttpTransfer::Curl*>(user)->statusLine = std::string(line);
    }
    return bytes;
}

bool SameAsciiWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// A name or value with a line break would smuggle a header of its own into the request.
bool SafeHeaderText(std::string_view text) {
    // The explicit length 3 takes in the zero byte, at which a plain literal would end.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// libcurl's own "Content-Type" for a POST and its "Expect: 100-continue" for larger bodies are not ours:
// the request carries the headers it was given (but a multipart form keeps libcurl's type).
curl_slist* HeaderList(const CurlLibrary& lib, const HttpRequest& request) {
    curl_slist* list = nullptr;
    bool typeGiven = false;
    for (const auto& [field, value] : request.headers) {
        if (field.empty() || !SafeHeaderText(field) || !SafeHeaderText(value) ||
            field.find(':') != std::string::npos) {
            engine::Log::Warning("an HTTP header is not sent: its name or value would break the request");
            continue;
        }
        // Set only for a header that passed the checks, so a refused Content-Type still leaves
        // libcurl's own one suppressed below.
        typeGiven = typeGiven || SameAsciiWord(field, "Content-Type");
        // "Field;" is libcurl's way of sending a header with an empty value.
        const std::string line = value.empty() ? field + ";" : field + ": " + value;
        list = lib.slist_append(list, line.c_str());
    }
    // A name with nothing after its colon tells libcurl to leave that header out. A form is
    // excepted because its type carries the boundary between the parts.
    if (!typeGiven && request.form.empty()) list = lib.slist_append(list, "Content-Type:");
    return lib.slist_append(list, "Expect:");
}

curl_mime* Form(const CurlLibrary& lib, CURL* easy, const std::vector<MultipartFormSection>& sections) {
    curl_mime* form = lib.mime_init(easy);
    for (const MultipartFormSection& section : sections) {
        curl_mimepart* part = lib.mime_addpart(form);
        lib.mime_name(part, section.name.c_str());
        // Copies the bytes by length, so they may hold zeros and the request need not outlive the
        // transfer.
        lib.mime_data(part, section.data.data(), section.data.size());
        if (!section.fileName.empty()) lib.mime_filename(part, section.fileName.c_str());
        if (!section.contentType.empty()) lib.mime_type(part, section.contentType.c_str());
    }
    return form;
}

long TimeOutMilliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds > 86400) return 86400L * 1000;
    // Rounds up and never gives 0, which libcurl reads as no limit: 15 seconds give 15000, 0.0002
    // seconds give 1.
    return std::max(1L, static_cast<long>(std::ceil(seconds * 1000)));
}

void Configure(HttpTransfer::Curl& c, const HttpRequest& request) {
    const CurlLibrary& lib = c.lib;
    CURL* easy = c.easy;
    lib.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    lib.easy_setopt(easy, CURLOPT_ERRORBUFFER, c.error);
    lib.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The game asks now and then, not in streams: an idle connection kept open would only hold a worker of
    // the server.
    lib.easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // A proxy from the environment must not stand between the game and a server on this machine.
    lib.easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    lib.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    lib.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    lib.easy_setopt(easy, CURLOPT_TIMEOUT_MS, TimeOutMilliseconds(request.timeOutSeconds));
    lib.easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepBody);
    lib.easy_setopt(easy, CURLOPT_WRITEDATA, &c);
    lib.easy_setopt(easy, CURLOPT_HEADERFUNCTION, KeepStatusLine);
    lib.easy_setopt(easy, CURLOPT_HEADERDATA, &c);
    c.headers = HeaderList(lib, request);
    lib.easy_setopt(easy, CURLOPT_HTTPHEADER, c.headers);
    if (!request.form.empty()) {
        c.form = Form(lib, easy, request.form);
        lib.easy_setopt(easy, CURLOPT_MIMEPOST, c.form);
    } else if (request.method == "POST" || request.method == "PUT") {
        // The size goes first: without it the copy would stop at the body's first zero byte.
        lib.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        lib.easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    } else {
        // Any other method name ends up here and is sent as GET, without its body.
        lib.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // Both branches above that carry a body make libcurl send POST; this changes just the verb and
    // keeps the body.
    if (request.method == "PUT") lib.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
}
}  // namespace

HttpTransfers::HttpTransfers(engine::Engine& engine) : engine_(engine) {
    systemId_ = engine_.AddSystem(engine::EnginePhase::FrameStart, [this] { Poll(); });
}

HttpTransfers::~HttpTransfers() {
    // Polling stops first, then the handles leave the set, then the list lets go of the transfers,
    // and the set goes last. A transfer still held elsewhere stays unfinished.
    engine_.RemoveSystem(systemId_);
    for (auto& transfer : active_)
        curl_->multi_remove_handle(Multi(multi_), transfer->curl_->easy);
    active_.clear();
    if (multi_) curl_->multi_cleanup(Multi(multi_));
}

bool HttpTransfers::Ready(std::string& error) {
    if (multi_) return true;
    curl_ = CurlLibrary::Get(error);
    if (!curl_) return false;
    multi_ = curl_->multi_init();
    if (!multi_) error = "libcurl could not make its transfer set";
    return multi_ != nullptr;
}

// The result is never null: a request that cannot start comes back already finished with a failed
// outcome, and is not in the active list.
std::shared_ptr<HttpTransfer> HttpTransfers::Start(const HttpRequest& request) {
    auto transfer = std::make_shared<HttpTransfer>();
    std::string error;
    if (!Ready(error)) {
        // Said once per request, as every failed request is: the game plays on without the server.
        transfer->outcome_ = {true, 0, "the HTTP transport is not available: " + error, {}};
        transfer->finished_ = true;
        return transfer;
    }
    transfer->curl_ = std::make_unique<HttpTransfer::Curl>(*curl_);
    HttpTransfer::Curl& c = *transfer->curl_;
    c.easy = curl_->easy_init();
    if (c.easy) {
        Configure(c, request);
        curl_->easy_setopt(c.easy, CURLOPT_PRIVATE, transfer.get());
    }
    if (!c.easy || curl_->multi_add_handle(Multi(multi_), c.easy) != CURLM_OK) {
        transfer->outcome_ = {true, 0, "the HTTP transport could not take the request", {}};
        transfer->finished_ = true;
        return transfer;
    }
    // Listed only once the set has the handle, since Remove and the destructor take every listed
    // handle out of it.
    active_.push_back(transfer);
    return transfer;
}

void HttpTransfers::Poll() {
    // Goes from the back because Remove erases the entry: with three entries the order is 2, 1, 0,
    // and an erase shifts only entries already visited. A cancelled transfer gets no outcome.
    for (std::size_t i = active_.size(); i-- > 0;)
        if (active_[i]->cancelled_) Remove(*active_[i]);
    if (active_.empty()) return;
    int running = 0;
    curl_->multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_->multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpTransfer* transfer = nullptr;
        curl_->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is copied into the call before Finish removes the handle, which invalidates
        // the message.
        if (transfer) Finish(*transfer, message->data.result);
    }
}

void HttpTransfers::Finish(HttpTransfer& transfer, int curlCode) {
    HttpTransfer::Curl& c = *transfer.curl_;
    HttpOutcome& outcome = transfer.outcome_;
    curl_->easy_getinfo(c.easy, CURLINFO_RESPONSE_CODE, &outcome.status);
    // Checked first because the abort also shows up as a curl error, whose text would hide the
    // reason.
    if (c.tooLarge) {
        outcome.failed = true;
        outcome.errorText = "the response is larger than " + std::to_string(MaxResponseBytes) + " bytes";
    } else if (curlCode != CURLE_OK) {
        outcome.failed = true;
        // The buffer starts zeroed, so an empty first character means libcurl left no detail and
        // the general text is used.
        outcome.errorText = c.error[0] ? c.error : curl_->easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (outcome.status >= 400) {
        outcome.failed = true;
        outcome.errorText = c.statusLine.empty() ? "HTTP " + std::to_string(outcome.status) : c.statusLine;
    }
    if (!outcome.failed) outcome.body = std::move(c.body);
    transfer.finished_ = true;
    // Comes last, because it can drop the final owner and destroy the transfer.
    Remove(transfer);
}

void HttpTransfers::Remove(HttpTransfer& transfer) {
    // The handle leaves the set before the entry goes, as erasing the entry may free the handle.
    curl_->multi_remove_handle(Multi(multi_), transfer.curl_->easy);
    std::erase_if(active_, [&](const auto& held) { return held.get() == &transfer; });
}
