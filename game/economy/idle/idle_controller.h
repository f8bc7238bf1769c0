#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/config/records/level_data.h"

namespace Game::Battle {
class Battlefield;
}

// The idle battle loop: while the game flow is idle, the battlefield fights an endless series of basic
// enemies (kind 1 at level 1) laid out like the current level's waves. It lives next to the game flow's
// controller, which calls EnterIdle and ExitIdle and keeps advancing the battlefield meanwhile.
//
// The battle runs on a translated copy of the layout: the level's own layout (held by LevelManager and read
// by the next real battle) is never changed.
class IdleController : public engine::Component {
public:
    // How long the army celebrates a cleared run before the next run starts (game seconds).
    static constexpr float LoopPause = 2.0f;
    // The enemy kind every idle run sends, at level 1: the enemy table must have it.
    static constexpr int BasicEnemyId = 1;

    // The battlefield running the idle loop; empty while not idle.
    engine::Ref<Game::Battle::Battlefield> battlefield;

    // Readies `battlefield` with the translated copy of `levelData`, launches it and listens to its win (and
    // its loss). Entering again while idle starts over with the new level and battlefield.
    void EnterIdle(const LevelData& levelData, Game::Battle::Battlefield* battlefield);
    // Stops listening and drops a run that was about to start; the battlefield is left as it is (the flow
    // readies it for the real level).
    void ExitIdle();
    // The battlefield's win: after LoopPause the waves start again.
    void LoopBattle();
    // Every enemy entry of every wave of every spawn list becomes BasicEnemyId at level 1.
    static void TranslateToBasicEnemy(LevelData& levelData);

    bool IsIdle() const;
    // The layout the idle loop plays.
    const LevelData& idleLevelData() const { return idleLevel; }

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
    void OnDestroy() override;

private:
    // An enemy that got through: the run would stand still with it on the road, so it starts over.
    void OnIdleFailure();
    void ScheduleNextRun();
    engine::Routine NextRun(std::uint64_t run);

    LevelData idleLevel;
    // Moves on at every enter and exit, so a run scheduled before belongs to nobody.
    std::uint64_t runId = 0;
    bool runPending = false;
};
