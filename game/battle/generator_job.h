#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/config/records/enemy.h"
#include "game/config/records/level_data.h"

class BattleSoldier;
class EnemyGenerator;
namespace Game::Battle {
class Battlefield;
}

// One wave of one road for one launch: after the wave's delay it releases the wave's enemies one by one,
// each after its own gap. The enemies it spawned keep it alive (their death is counted against it even
// after it left its road's queue).
class GeneratorJob : public std::enable_shared_from_this<GeneratorJob> {
public:
    // Seconds per step of a wave's Interval and of an enemy's SpawnTimeScale.
    static constexpr float basicFrequency = 0.6f;

    GeneratorJob(const EnemyWave& wave, Game::Battle::Battlefield* battlefield, EnemyGenerator* generator);
    ~GeneratorJob();

    // The gap before the next enemy.
    float generationFrequency = 0;
    // The job's own copy of the wave (its IntervalTime is filled in by Init).
    EnemyWave enemyWave;
    engine::Ref<Game::Battle::Battlefield> battlefield;
    engine::Ref<EnemyGenerator> enemyGenerator;
    // Where the wave's enemies appear: the generator's position at launch.
    engine::Vector3 generationPosition;
    float timer = 0;
    // The following wave of the same road; may be absent.
    std::shared_ptr<GeneratorJob> nextJob;
    std::int32_t generationNum = 0;
    std::int32_t totalShouldGenNum = 0;

    bool GenerationComplete() const { return generationNum >= totalShouldGenNum; }

    void Init();
    void AdjustEnemyWaveFrequency();
    void Update();
    void CallNextJob();
    // The wave's delay is over at once.
    void JumpIntervalTime();
    void GenerationSoldier();
    void SetupEnemy(BattleSoldier& enemy, const Enemy& enemyRecord);
    // The end of one of this wave's enemies: off the battlefield (which may win the level), back to the
    // pool, and the next wave hurried when the field is clear.
    void KillEnemy(BattleSoldier& enemy);
    void TryInvokeNextJob();
};
