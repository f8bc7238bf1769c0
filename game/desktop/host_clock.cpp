/*
 * Answers time requests through one installed TimeSource, which belongs to the current run. Start
 * picks the source by setting, Set pins a starting time, and both go through Install, where the
 * latest call wins. Fetch passes the callback to whichever source is installed; both sources here
 * answer before Fetch returns.
 */
#include "game/desktop/host_clock.h"

#include <chrono>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/core/run_local.h"

namespace Desktop {
namespace {
// A fixed starting time advanced by the engine's real time.
class SteadySource : public TimeSource {
public:
    explicit SteadySource(std::int64_t start) : start_(start) { watch_.Start(); }
    void Fetch(Done done) override {
        // The elapsed time is kept from going below zero, so an answer never precedes the start.
        // Whole seconds only: a start of 1000 with 2.9 seconds elapsed answers 1002.
        const double elapsed = std::max(0.0, watch_.ElapsedSeconds());
        done(start_ + static_cast<std::int64_t>(std::floor(elapsed)));
    }

private:
    std::int64_t start_;
    engine::Stopwatch watch_;
};

class DeviceSource : public TimeSource {
public:
    void Fetch(Done done) override {
        done(static_cast<std::int64_t>(std::floor(engine::DeviceClock::UnixSeconds())));
    }
};

std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<TimeSource>& Current() {
    static Core::RunLocal<std::unique_ptr<TimeSource>> source;
    return *source;
}
}  // namespace

void HostClock::Start() {
    const std::string mode = engine::Settings::Get("host.clock", "system");
    if (mode == "device") {
        Install(std::make_unique<DeviceSource>());
        return;
    }
    if (mode != "system")
        engine::Log::Warning("host.clock '" + mode + "' is not known (system, device); using system");
    Install(std::make_unique<SteadySource>(SystemSeconds()));
}

void HostClock::Set(std::int64_t unixSeconds) {
    Install(std::make_unique<SteadySource>(unixSeconds));
}

void HostClock::Install(std::unique_ptr<TimeSource> source) {
    // The assignment destroys the previous source, along with its stopwatch.
    Current() = std::move(source);
}

void HostClock::Fetch(TimeSource::Done done) {
    // A new run begins with no source, so the first request starts the configured one if neither
    // Start nor Set has run.
    if (!Current()) Start();
    Current()->Fetch(std::move(done));
}

}  // namespace Desktop
