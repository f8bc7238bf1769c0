#pragma once

#include <cstdint>

namespace engine {

// The clocks of one engine, advanced by Engine::Step.
struct TimeState {
    double deltaTime = 0, unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02, maximumDeltaTime = 1.0 / 3.0;
    double timeScale = 1;
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    double fixedAccumulator = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

// The running engine's clocks. Scaled time follows the time scale; unscaled time does not;
// `realtimeSinceStartup` is the sum of the real frame times passed to Step (so tests replay exactly).
// Inline: game code reads them many times a frame.
class Time {
public:
    static float deltaTime() { return static_cast<float>(state_->deltaTime); }
    static float unscaledDeltaTime() { return static_cast<float>(state_->unscaledDeltaTime); }
    static float fixedDeltaTime() { return static_cast<float>(state_->fixedDeltaTime); }
    static void SetFixedDeltaTime(float seconds) { state_->fixedDeltaTime = seconds > 0 ? seconds : 0.02; }
    static float maximumDeltaTime() { return static_cast<float>(state_->maximumDeltaTime); }
    static void SetMaximumDeltaTime(float seconds) { state_->maximumDeltaTime = seconds; }
    static float timeScale() { return static_cast<float>(state_->timeScale); }
    static void SetTimeScale(float scale) { state_->timeScale = scale < 0 ? 0 : scale; }
    static float time() { return static_cast<float>(state_->time); }
    static double timeAsDouble() { return state_->time; }
    static float unscaledTime() { return static_cast<float>(state_->unscaledTime); }
    static double unscaledTimeAsDouble() { return state_->unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(state_->realtime); }
    static double realtimeSinceStartupAsDouble() { return state_->realtime; }
    static std::int64_t frameCount() { return state_->frameCount; }
    static bool inFixedTimeStep() { return state_->inFixedStep; }

private:
    friend class Engine;
    // Read when no engine runs (before start-up, between tests).
    static inline TimeState idle_;
    static inline TimeState* state_ = &idle_;
};

}  // namespace engine
