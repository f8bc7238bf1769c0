/*
 * Passes 1 or 1.5 to the engine's time scale. After ResetTime a stored speed-up takes effect again
 * only through ResetBattleTime or ChangeTimeSpeed.
 */
#include "game/flow/time_manager.h"

#include "engine/core/time.h"
#include "game/core/run_local.h"

TimeManager& TimeManager::Instance() {
    static Core::RunLocal<TimeManager> instance;
    return *instance;
}

void TimeManager::ChangeTimeSpeed(bool isSpeedUp) {
    isSpeedUp_ = isSpeedUp;
    engine::Time::SetTimeScale(isSpeedUp ? 1.5f : 1.0f);
}

void TimeManager::ResetTime() { engine::Time::SetTimeScale(1.0f); }

void TimeManager::ResetBattleTime() { engine::Time::SetTimeScale(isSpeedUp_ ? 1.5f : 1.0f); }
