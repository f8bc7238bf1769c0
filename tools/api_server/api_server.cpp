#include "tools/api_server/api_server.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <thread>

namespace MergefrontApi {
namespace {
constexpr const char* kJson = "application/json";

void Answer(httplib::Response& res, int status, const nlohmann::json& envelope) {
    res.status = status;
    res.set_content(envelope.dump(), kJson);
}

// Request text as one printable line: a path may carry any byte once decoded.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += ch;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

// The envelope's text for the statuses the server or its HTTP layer answer with.
std::string Why(const httplib::Request& req, int status) {
    switch (status) {
        case 404:
            return "unknown path " + req.path;
        case 405:
            return req.method + " is not answered at " + req.path;
        case 413:
            return "the request is too large";
        case 414:
            return "the request's address is too long";
        default:
            return "the request cannot be read";
    }
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}
}  // namespace

ApiServer::ApiServer(std::int64_t timeOffsetSeconds, LogLine log)
    : timeOffset_(timeOffsetSeconds), log_(std::move(log)), http_(std::make_unique<httplib::Server>()) {
    // httplib's default, SO_REUSEPORT, would let a second server share a port already in use without a
    // word; SO_REUSEADDR alone still lets a restarted server take its port back at once.
    http_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    constexpr const char* kTime = "/config/tssca";
    http_->Get(kTime, [this](const httplib::Request&, httplib::Response& res) {
        Answer(res, 200, {{"code", 0}, {"data", {{"ts", Now()}}}});
    });
    const auto notAllowed = [](const httplib::Request&, httplib::Response& res) { res.status = 405; };
    http_->Post(kTime, notAllowed);
    http_->Put(kTime, notAllowed);
    http_->Patch(kTime, notAllowed);
    http_->Delete(kTime, notAllowed);

    // Every answer of 400 and above that has no envelope yet: unknown paths, methods, unreadable requests.
    http_->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            Answer(res, res.status, {{"code", res.status}, {"msg", Why(req, res.status)}});
            return httplib::Server::HandlerResponse::Handled;
        }));
    http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Answer(res, 500, {{"code", 500}, {"msg", "the server could not answer"}});
    });
    http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (!log_) return;
        log_(UtcNow() + " " + Printable(req.remote_addr) + " " + Printable(req.method) + " " +
             Printable(req.path) + " " + std::to_string(res.status));
    });
}

ApiServer::~ApiServer() = default;

int ApiServer::Bind(const std::string& host, int port) {
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool ApiServer::Listen() {
    {
        std::lock_guard lock(stateLock_);
        if (stopRequested_) return true;
        listenStarted_ = true;
    }
    const bool served = http_->listen_after_bind();
    listenEnded_ = true;
    return served;
}

void ApiServer::Stop() {
    {
        std::lock_guard lock(stateLock_);
        stopRequested_ = true;
        if (!listenStarted_) return;
    }
    // httplib forgets a stop that comes before its accept loop runs; ask until the loop has ended.
    while (!listenEnded_) {
        if (http_->is_running()) http_->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::int64_t ApiServer::Now() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + timeOffset_;
}

}  // namespace MergefrontApi
