#pragma once

#include <cstdint>
#include <vector>

#include "game/config/reflection/reflection.h"

// The layout of one level, read from the JSON resource "Levels/<n>". Keys are the field names; a missing
// key leaves its field at the default.

struct EnemyInfo {
    // An Id of the table "Enemy".
    std::int32_t EnemyId = 0;
    std::int32_t Lv = 0;

    // The configured kind is a boss. EnemyId must name a row of the table "Enemy".
    bool IsBoss() const;
};
MF_RECORD(EnemyInfo, MF_FIELD(EnemyId), MF_FIELD(Lv));

struct EnemyWave {
    // The wave's delay in steps of 0.6 seconds.
    std::int32_t Interval = 0;
    // The delay in seconds; recomputed from Interval when the wave starts.
    float IntervalTime = 0;
    std::vector<EnemyInfo> Enemies;
};
MF_RECORD(EnemyWave, MF_FIELD(Interval), MF_FIELD(IntervalTime), MF_FIELD(Enemies));

struct Spawning {
    // The 1-based road whose generator releases these waves.
    std::int32_t Position = 0;
    std::vector<EnemyWave> Waves;
};
MF_RECORD(Spawning, MF_FIELD(Position), MF_FIELD(Waves));

struct LevelData {
    // The battlefield map, "map_<n>".
    std::int32_t BattlefieldId = 0;
    std::vector<Spawning> Spawnings;

    // Some enemy of some wave of some spawn list is a boss.
    bool IsBossLevel() const;
};
MF_RECORD(LevelData, MF_FIELD(BattlefieldId), MF_FIELD(Spawnings));
