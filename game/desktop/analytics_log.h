#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Desktop {

// The desktop host's analytics sink: one JSON object per line in "analytics.log" in the data folder. When a
// line would take the file past its cap (setting "host.analytics_log_cap" in bytes, 1 MiB by default) the
// file becomes "analytics.log.1", replacing the previous generation, and a new one begins. A write that
// fails is logged and dropped; the game goes on.
class AnalyticsLog {
public:
    static constexpr std::uintmax_t DefaultCap = 1024 * 1024;

    static std::filesystem::path Path();
    static std::filesystem::path PreviousPath();
    static std::uintmax_t Cap();
    // `line` is one JSON object without a newline.
    static void Append(const std::string& line);
};

}  // namespace Desktop
