#pragma once

#include <cstdint>
#include <string>

#include "game/config/records/config_enums.h"

// One enemy kind: a row of the table "Enemy", imported from "CSV/Imports/Enemy".
struct Enemy {
    std::int32_t Id = 0;
    // With "Enemy" appended, the key of the enemy's unit template.
    std::string Name;
    // Base hit points, scaled by the enemy's level and the player's level.
    float Hp = 0;
    // Tenths of a world unit per second.
    float MoveSpeed = 0;
    // The gap before this enemy within its wave, in steps of 0.6 seconds.
    float SpawnTimeScale = 0;
    ::MoveType MoveType = ::MoveType::Land;
    EnemyType SoldierType = EnemyType::Soldier;
};
MF_RECORD(Enemy, MF_FIELD(Id, PrimaryKey), MF_FIELD(Name), MF_FIELD(Hp), MF_FIELD(MoveSpeed),
          MF_FIELD(SpawnTimeScale), MF_FIELD(MoveType), MF_FIELD(SoldierType));
