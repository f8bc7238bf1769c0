#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Desktop {

// One place the desktop host takes its time answers from.
class TimeSource {
public:
    using Done = std::function<void(std::optional<std::int64_t>)>;
    virtual ~TimeSource() = default;
    // Calls `done` with Unix seconds, or with nothing when the time is not known. A local source answers at
    // once; a source that asks a server answers when the reply comes in.
    virtual void Fetch(Done done) = 0;
};

// The clock behind the host's "syncTimestamp" and "requestServerTime" answers, chosen by the setting
// "host.clock":
//   "system" (default)  the system clock read once when the host starts, advanced by a monotonic stopwatch
//                       on the engine's real time, so that changing the device clock never moves it;
//   "device"            engine::DeviceClock at each answer (follows a pinned clock in tests).
// Install() takes any other TimeSource (the game's API server is asked by SyncData itself).
class HostClock {
public:
    static void Start();
    // From now on the answers start at `unixSeconds` and advance with the stopwatch (scripted runs, tests).
    static void Set(std::int64_t unixSeconds);
    static void Install(std::unique_ptr<TimeSource> source);
    static void Fetch(TimeSource::Done done);
};

}  // namespace Desktop
