/*
 * Both clocks here rest on the engine's real time: the device clock while it is pinned, the
 * stopwatch at all times. Unpinned, the device clock reads the system's.
 */
#include "engine/core/clock.h"

#include <chrono>

#include "engine/core/process_state.h"
#include "engine/core/time.h"

namespace engine {
namespace {
struct PinState {
    bool active = false;
    double unix = 0;
    double realtimeAtPin = 0;
};

PinState& P() {
    static ProcessLocal<PinState> pin;
    return *pin;
}
}  // namespace

double DeviceClock::UnixSeconds() {
    const PinState& p = P();
    // Pinned to 1000 when real time was 5, it reads 1003 at real time 8.
    if (p.active) return p.unix + (Time::realtimeSinceStartupAsDouble() - p.realtimeAtPin);
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void DeviceClock::Pin(double unixSeconds) { P() = {true, unixSeconds, Time::realtimeSinceStartupAsDouble()}; }
void DeviceClock::Unpin() { P() = {}; }
bool DeviceClock::pinned() { return P().active; }

void Stopwatch::Start() {
    // Starting again while running must not move startedAt_, or the time since the first start
    // would be lost.
    if (running_) return;
    running_ = true;
    startedAt_ = Time::realtimeSinceStartupAsDouble();
}

void Stopwatch::Stop() {
    if (!running_) return;
    // Banks this stretch, so a later Start adds to it instead of beginning from zero.
    accumulated_ += Time::realtimeSinceStartupAsDouble() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    running_ = false;
    accumulated_ = 0;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

double Stopwatch::ElapsedSeconds() const {
    return accumulated_ + (running_ ? Time::realtimeSinceStartupAsDouble() - startedAt_ : 0.0);
}

}  // namespace engine
