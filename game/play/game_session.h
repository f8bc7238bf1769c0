#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/config/db/startup_failure.h"

// The whole game on one engine, started as the application starts it: the desktop host, the game's
// content, the launcher scene and then the scene "Main". A restart tears everything process-wide down and
// starts again on the same data folder, as a new process would.
class GameSession {
public:
    // `attach` connects a backend to each new engine (the window, or the null backend's clock).
    explicit GameSession(std::function<void(engine::Engine&)> attach = {});
    ~GameSession();

    void Start();
    void Restart();
    // What Start does on an engine someone else owns: the host, the content and the launcher scene.
    static void Boot(engine::Engine& engine);
    engine::Engine& engine() { return *engine_; }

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
    };
    static const FailedStart& LastFailedStart();

private:
    std::function<void(engine::Engine&)> attach_;
    std::unique_ptr<engine::Engine> engine_;
};
