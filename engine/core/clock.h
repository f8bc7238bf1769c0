#pragma once

#include <optional>

namespace engine {

// The device's wall clock, in Unix seconds (UTC). A test or a scripted run can pin it: it then starts
// from the pinned value and advances with the engine's real time (Time::realtimeSinceStartup), so runs
// that step fixed frames replay exactly.
class DeviceClock {
public:
    static double UnixSeconds();
    static void Pin(double unixSeconds);
    static void Unpin();
    static bool pinned();
};

// Measures elapsed real time, monotonic: the engine's real time, not the device clock, so changing the
// device clock does not move it.
class Stopwatch {
public:
    void Start();
    void Stop();
    void Restart();
    void Reset();
    bool isRunning() const { return running_; }
    double ElapsedSeconds() const;

private:
    double startedAt_ = 0;
    double accumulated_ = 0;
    bool running_ = false;
};

}  // namespace engine
