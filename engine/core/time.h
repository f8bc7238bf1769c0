#pragma once

#include <cstdint>

namespace engine {

// The engine's clocks, advanced by Engine::Step. Scaled time follows the time scale; unscaled time does
// not; `realtimeSinceStartup` is the sum of the real frame times passed to Step (so tests replay exactly).
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
