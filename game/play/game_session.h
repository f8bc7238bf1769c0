#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "game/config/db/startup_failure.h"
#include "game/core/services.h"

// The game's composition root: one run is an engine and the run's services (Core::Services, wired by
// WireGame), started as the application starts it: the desktop host, the game's content, the launcher
// scene and then the scene "Main". A restart destroys both, resets what is still process-wide and builds
// a new run on the same data folder, as a new process would.
class GameSession {
public:
    // `attach` connects a backend to each new engine (the window, or the null backend's clock).
    explicit GameSession(std::function<void(engine::Engine&)> attach = {});
    ~GameSession();

    void Start();
    void Restart();
    // Scripted runs: the clock the game reads, the device's and the desktop host's time answers alike, reads
    // `unixSeconds` from now on and advances with the engine's real time. Like the data folder it lies
    // outside the game: set before Start it is what the first start sees, it carries on across restarts, and
    // a running game syncs its trusted time to it again (the host answers a frame later), as after time away.
    void SetClock(std::int64_t unixSeconds);
    // What Start does on an engine and services someone else owns (a test's fixture): the host, the
    // content, the run's wiring and the launcher scene.
    static void Boot(engine::Engine& engine, Core::Services& services);
    engine::Engine& engine() { return *engine_; }
    // The running run's services; null before Start.
    Core::Services* services() { return services_.get(); }

    // Whether the scene "Main" has started its game controller.
    static bool InMain();
    // Frames of `dt` until the main scene has started; false when it did not within `maxFrames`, or as soon
    // as the start-up has failed.
    bool RunToMain(int maxFrames = 600, double dt = 1.0 / 60.0);

    // Why the last session's start stopped before the home screen. Taken when the session ends, before
    // everything process-wide is reset, so that the application can report it once the run is over; a new
    // Start forgets it.
    struct FailedStart {
        StartupFailure failure = StartupFailure::None;
        std::string reason;
        SaveFallback fallback = SaveFallback::None;
    };
    static const FailedStart& LastFailedStart();

private:
    // Puts the set clock in place; the host forgets it when it registers at every start.
    void ApplyClock();

    std::function<void(engine::Engine&)> attach_;
    // Built before the engine and destroyed after it, so that components leaving the run on destruction
    // find it still there.
    std::unique_ptr<Core::Services> services_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<double> clock_;  // the set clock's reading when it was last put in place
};
