#include "tools/api_server/request_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

namespace MergefrontApi {
namespace {

// Request text as one printable line: a path may carry any byte once decoded.
std::string Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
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

// The time as text changes once a second; each thread keeps the last one it wrote.
std::string UtcNow() {
    thread_local std::time_t last = -1;
    thread_local std::string text;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (now != last) {
        std::tm utc{};
        gmtime_r(&now, &utc);
        char written[32];
        std::strftime(written, sizeof written, "%Y-%m-%dT%H:%M:%SZ", &utc);
        text = written;
        last = now;
    }
    return text;
}

// A client's bytes need not be UTF-8: JSON gets them replaced rather than the line refused.
std::string Dump(const nlohmann::json& object) {
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string RequestLogLine(const RequestRecord& r, LogFormat format) {
    if (format == LogFormat::Json) {
        return Dump({{"time", UtcNow()},
                     {"remote", r.remote},
                     {"method", r.method},
                     {"path", r.path},
                     {"status", r.status},
                     {"duration_ms", static_cast<double>(r.micros) / 1000.0}});
    }
    return UtcNow() + " " + Printable(r.remote) + " " + Printable(r.method) + " " + Printable(r.path) + " " +
           std::to_string(r.status);
}

std::string ServerLogLine(const std::string& message, LogFormat format) {
    if (format == LogFormat::Json) return Dump({{"time", UtcNow()}, {"message", message}});
    return message;
}

}  // namespace MergefrontApi
