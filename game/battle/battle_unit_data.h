#pragma once

#include <cstdint>

#include "game/config/records/enemy.h"
#include "game/config/records/soldier.h"
#include "game/config/records/soldier_data.h"

// The combat stats of one battle unit. Every unit has its own, filled afresh for each use; the
// configuration records it names are those of the database's cached tables.
class BattleUnitData {
public:
    BattleUnitData() = default;
    // An own figure of a stack: the stack's kind at the stack's level.
    explicit BattleUnitData(const SoldierData& soldierData);
    // A spawned enemy from its scaled record (GameFormula::CreateEnemyData); its kind is looked up again by
    // Id, so the move type is the table's.
    explicit BattleUnitData(const ::Enemy& enemyRecord);

    // Current hit points, never below 0.
    std::int32_t hp = 0;
    // Damage of one hit.
    std::int32_t atk = 0;
    // Attacks per second.
    float atkSpeed = 0;
    // Tenths of a world unit per second.
    float runSpeed = 0;
    // Reach in world units.
    float atkRange = 0;

    // The configured kind of an own figure; null for enemies.
    const ::Soldier* Soldier() const { return soldier; }
    // The configured kind of an enemy; null for own figures.
    const ::Enemy* Enemy() const { return enemy; }
    void SetSoldier(const ::Soldier* s) { soldier = s; }
    void SetEnemy(const ::Enemy* e) { enemy = e; }

    // Asked of own figures only.
    ::AttackPattern attackPattern() const { return soldier->AttackPattern; }
    ::AttackType attackType() const { return soldier->AttackType; }
    // Asked of enemies only.
    ::MoveType moveType() const { return enemy->MoveType; }

private:
    const ::Soldier* soldier = nullptr;
    const ::Enemy* enemy = nullptr;
};

// One hit.
struct DamageInfo {
    std::int32_t damage = 0;
};
