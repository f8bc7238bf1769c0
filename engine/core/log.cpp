/*
 * Filters log messages and sends those that pass to an installed sink or to standard error. The
 * calls work on one shared state, which is created on first use, so code that logs during static
 * initialisation finds it ready.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    LogLevel minimum = LogLevel::Info;
    Log::Sink sink;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (!s.enabled || level < s.minimum) return;
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    // The view need not end in a null, so its length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

bool Log::enabled() { return State().enabled; }
void Log::SetEnabled(bool on) { State().enabled = on; }
void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }

}  // namespace engine
