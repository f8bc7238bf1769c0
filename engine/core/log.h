#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine's logger. The game switches it off at start-up (the released game writes nothing);
// `--verbose` keeps it on. Tests install a sink to see what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static bool enabled();
    static void SetEnabled(bool on);
    // The lowest level that reaches the output (Info by default).
    static void SetMinimumLevel(LogLevel level);
    // Replaces the output (standard error by default); an empty sink restores it.
    static void SetSink(Sink sink);
};

}  // namespace engine
