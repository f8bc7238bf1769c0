/*
 * Keeps four callbacks in one shared object. The accessors return references into it, so assigning
 * to GoToHome() installs what RequestHome later runs.
 */
#include "game/ui/game_flow_hooks.h"

#include "engine/core/process_state.h"
#include "engine/core/time.h"

namespace {
struct Hooks {
    std::function<void()> home, game, idle;
    std::function<void(bool)> speed;
};
Hooks& hooks() {
    // Built on the first call, so a hook can be filled at any point of the start-up.
    static engine::ProcessLocal<Hooks> h;
    return *h;
}
}  // namespace

std::function<void()>& GameFlowHooks::GoToHome() { return hooks().home; }
std::function<void()>& GameFlowHooks::GoToGame() { return hooks().game; }
std::function<void(bool)>& GameFlowHooks::ChangeTimeSpeed() { return hooks().speed; }
std::function<void()>& GameFlowHooks::EnterIdle() { return hooks().idle; }

void GameFlowHooks::RequestHome() {
    // The test is needed: calling an empty std::function throws.
    if (hooks().home) hooks().home();
}
void GameFlowHooks::RequestGame() {
    if (hooks().game) hooks().game();
}
void GameFlowHooks::RequestIdle() {
    if (hooks().idle) hooks().idle();
}
void GameFlowHooks::SetSpeed(bool isSpeedUp) {
    if (hooks().speed)
        hooks().speed(isSpeedUp);
    else
        engine::Time::SetTimeScale(isSpeedUp ? 1.5f : 1.0f);
}
