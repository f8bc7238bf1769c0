/*
 * Builds the paths of the log and its older generation, reads the size limit from the settings,
 * and appends one event at a time. Append reads the cap afresh, drops an event too big for any
 * file, moves a full log aside, and only then opens the file and writes. Nothing is kept in memory
 * between calls, so a changed setting applies to the next event.
 */
#include "game/desktop/analytics_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace Desktop {
namespace fs = std::filesystem;

fs::path AnalyticsLog::Path() {
    return engine::Application::persistentDataPath() / "analytics.log";
}
fs::path AnalyticsLog::PreviousPath() {
    return engine::Application::persistentDataPath() / "analytics.log.1";
}

std::uintmax_t AnalyticsLog::Cap() {
    const auto text = engine::Settings::Get("host.analytics_log_cap");
    if (!text) return DefaultCap;
    std::uintmax_t cap = 0;
    auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), cap);
    // The whole text must be digits: "1048576" passes, while "1024k" stops at the k and "0" is
    // refused, and both fall back to DefaultCap.
    if (ec != std::errc{} || ptr != text->data() + text->size() || cap == 0) {
        engine::Log::Warning("host.analytics_log_cap '" + *text +
                             "' is not a positive byte count; using 1 MiB");
        return DefaultCap;
    }
    return cap;
}

void AnalyticsLog::Append(const std::string& line) {
    const std::uintmax_t cap = Cap();
    // The extra byte is the newline. With a cap of 100 and a 90-byte file, a 9-byte line needs 10
    // and still fits; a 10-byte line rotates.
    const std::uintmax_t needed = line.size() + 1;
    if (needed > cap) {
        engine::Log::Warning("analytics event of " + std::to_string(needed) +
                             " bytes is larger than the log cap; dropped");
        return;
    }
    const fs::path path = Path();
    std::error_code ec;
    const std::uintmax_t size = fs::exists(path, ec) ? fs::file_size(path, ec) : 0;
    if (!ec && size > 0 && size + needed > cap) {
        fs::rename(path, PreviousPath(), ec);
        if (ec) {
            engine::Log::Warning("cannot rotate " + path.string() + ": " + ec.message() + "; event dropped");
            return;
        }
    }
    // Made the owner's alone, like every file of the data folder.
    if (const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << '\n';
    // Flushing first brings buffered write errors into the stream state tested next.
    out.flush();
    if (!out) engine::Log::Warning("cannot write the analytics log " + path.string() + "; event dropped");
}

}  // namespace Desktop
