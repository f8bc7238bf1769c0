#include "engine/core/error_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Not process-local: a test's listener outlives the restarts inside that test.
ErrorLog::Listener& listener() {
    static ErrorLog::Listener l;
    return l;
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// Appends one line; never throws, since it runs inside the handlers of other failures.
void Append(const std::filesystem::path& folder, ErrorLog::Kind kind, std::string_view message) {
    if (folder.empty()) return;
    std::error_code ec;
    const std::filesystem::path file = folder / ErrorLog::FileName;
    if (std::filesystem::file_size(file, ec) > ErrorLog::kCap && !ec) {
        std::filesystem::path old = file;
        old += ".1";
        std::filesystem::rename(file, old, ec);
    }
    // Non-blocking: a FIFO in the file's place would otherwise hold the game until something reads it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return;
    std::string line = Stamp() + (kind == ErrorLog::Kind::Caught ? " caught: " : " refused: ");
    line.append(message);
    if (line.size() > 2000) line.resize(2000);
    line += '\n';
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}
}  // namespace

void ErrorLog::Report(Kind kind, std::string_view message) {
    Log::Error(message);
    try {
        Append(Application::persistentDataPath(), kind, message);
        if (const Listener& l = listener()) l(kind, message);
    } catch (...) {
        // A report must never become a failure of its own; the listener's test failure is already recorded.
    }
}

void ErrorLog::SetListener(Listener l) { listener() = std::move(l); }

}  // namespace engine
