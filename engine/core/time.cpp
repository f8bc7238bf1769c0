/*
 * Answers from the running engine's TimeState, looked up on each call, or from an idle one when no
 * engine runs. Clocks are kept in double and narrowed to float on return, save where a method
 * returns double.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {
namespace {
TimeState& State() {
    static TimeState idle;  // read when no engine runs (before start-up, between tests)
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->time() : idle;
}
}  // namespace

float Time::deltaTime() { return static_cast<float>(State().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
// Zero, negative and NaN steps fall back to 0.02 s.
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = seconds > 0 ? seconds : 0.02; }
float Time::maximumDeltaTime() { return static_cast<float>(State().maximumDeltaTime); }
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = seconds; }
float Time::timeScale() { return static_cast<float>(State().timeScale); }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
float Time::time() { return static_cast<float>(State().time); }
// From 131072 s on, neighbouring floats lie 1/64 s apart, about a frame at 60 per second; the
// double keeps finer steps.
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtime); }
double Time::realtimeSinceStartupAsDouble() { return State().realtime; }
std::int64_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

}  // namespace engine
