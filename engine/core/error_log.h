#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

// What went wrong while the game went on: exceptions the frame caught (a component's hook, a routine, a
// tween, an engine system) and refusals the player was only told about (a save that could not be
// written). The engine's log is off in a released game, so each report also goes to "errors.log" in the
// data folder, whatever the log's setting; the file stays short (above `kCap` bytes it becomes
// "errors.log.1" and a new one starts).
class ErrorLog {
public:
    enum class Kind {
        Caught,   // an exception stopped some code and the frame went on: a fault
        Refused,  // the game refused something and said so: worth a trace, not a fault
    };
    using Listener = std::function<void(Kind, std::string_view)>;

    static constexpr std::uintmax_t kCap = 64 * 1024;
    static constexpr std::string_view FileName = "errors.log";

    static void Caught(std::string_view message) { Report(Kind::Caught, message); }
    static void Refused(std::string_view message) { Report(Kind::Refused, message); }
    static void Report(Kind kind, std::string_view message);

    // Tests hear every report (a caught exception fails the test that caused it); empty removes it.
    static void SetListener(Listener listener);
};

}  // namespace engine
