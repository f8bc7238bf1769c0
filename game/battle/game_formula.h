#pragma once

#include <cstdint>

#include "game/config/records/enemy.h"
#include "game/config/records/level_data.h"
#include "game/config/records/soldier.h"

class BattleUnitData;

// The combat scaling: figure counts, per-figure attack and attack speed, enemy hit points. Everything is
// evaluated in single precision in the order written; "nearest" rounds halves to the even neighbour, other
// conversions to integers truncate.
class GameFormula {
public:
    // 1, 2 and 4 figures for levels 1, 2 and 3.
    static std::int32_t GetGridUnitCount(int Lv);
    static void CalculateBattleSoldier(BattleUnitData& battleUnitData, const Soldier& soldier, int lv);
    static std::int32_t BattleSoldierBaseFormula(float baseValue, int unitsCount, int lv);
    // The scaled record of one spawned enemy, at the player's current level.
    static Enemy CreateEnemyData(const EnemyInfo& enemyInfo);
    // The same at a given player level (`playerLevel` is L).
    static Enemy CreateEnemyData(const EnemyInfo& enemyInfo, int playerLevel);

    // x rounded to the nearest integer, halves to the even neighbour.
    static std::int32_t Nearest(float x);
};
