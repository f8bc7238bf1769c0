#include "game/economy/idle/idle_controller.h"

#include "game/board/battlefield.h"

using Game::Battle::Battlefield;

void IdleController::TranslateToBasicEnemy(LevelData& levelData) {
    for (Spawning& spawning : levelData.Spawnings)
        for (EnemyWave& wave : spawning.Waves)
            for (EnemyInfo& enemy : wave.Enemies) {
                enemy.EnemyId = BasicEnemyId;
                enemy.Lv = 1;
            }
}

bool IdleController::IsIdle() const {
    return static_cast<bool>(battlefield);
}

void IdleController::EnterIdle(const LevelData& levelData, Battlefield* field) {
    ExitIdle();
    if (!field) return;
    idleLevel = levelData;  // a copy: the level's own layout keeps its enemies
    TranslateToBasicEnemy(idleLevel);
    battlefield = field;
    field->Ready(idleLevel);
    field->Launch();
    field->onWin.Add({this, &IdleController::LoopBattle});
    field->onFailure.Add({this, &IdleController::OnIdleFailure});
}

void IdleController::ExitIdle() {
    ++runId;
    runPending = false;
    if (Battlefield* field = battlefield.get()) {
        field->onWin.Remove({this, &IdleController::LoopBattle});
        field->onFailure.Remove({this, &IdleController::OnIdleFailure});
    }
    battlefield = nullptr;
}

void IdleController::LoopBattle() {
    // The win is raised before the battlefield sends its army into the victory pose; launching here would
    // leave the figures celebrating through the next run. The next run starts after the celebration, from a
    // ready battlefield (figures idle, roads given the idle waves again).
    ScheduleNextRun();
}

void IdleController::OnIdleFailure() {
    ScheduleNextRun();
}

void IdleController::ScheduleNextRun() {
    if (!battlefield || runPending) return;
    runPending = true;
    StartCoroutine(NextRun(runId));
}

engine::Routine IdleController::NextRun(std::uint64_t run) {
    co_await engine::Wait::Seconds(LoopPause);
    if (run != runId) co_return;
    runPending = false;
    Battlefield* field = battlefield.get();
    if (!field) co_return;
    field->Ready(idleLevel);
    field->Launch();
}

void IdleController::OnDestroy() {
    ExitIdle();
}
