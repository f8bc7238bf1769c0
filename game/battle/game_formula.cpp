/*
 * Turns configured records into battle numbers without keeping state of its own. For a soldier,
 * the level gives a figure count, and the scaled attack is then divided by that count. For an
 * enemy, the stored record is looked up and its hit points grow first by the enemy's level, then
 * by the player's.
 */
#include "game/battle/game_formula.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "game/battle/battle_unit_data.h"
#include "game/config/db/database_helper.h"
#include "game/config/progression/level_manager.h"

std::int32_t GameFormula::Nearest(float x) {
    // Ties to even regardless of the floating-point environment's rounding mode.
    const float down = std::floor(x);
    const float rest = x - down;
    float result = down;
    // 2.5 stays at 2 because 2 is even, while 3.5 goes up to 4.
    if (rest > 0.5f || (rest == 0.5f && std::fmod(down, 2.0f) != 0)) result = down + 1;
    return static_cast<std::int32_t>(result);
}

std::int32_t GameFormula::GetGridUnitCount(int Lv) {
    return static_cast<std::int32_t>(std::pow(2.0f, static_cast<float>(Lv - 1)));
}

void GameFormula::CalculateBattleSoldier(BattleUnitData& data, const Soldier& soldier, int lv) {
    const int units = GetGridUnitCount(lv);
    data.atk = BattleSoldierBaseFormula(soldier.Atk, units, lv);
    data.hp = static_cast<std::int32_t>(soldier.Hp);
    data.atkSpeed = soldier.AtkSpeed;
    if (lv != 1) data.atkSpeed *= std::pow(1.15f, static_cast<float>(lv - 1));
    data.runSpeed = soldier.MoveSpeed;
    data.atkRange = soldier.AtkRange;
}

std::int32_t GameFormula::BattleSoldierBaseFormula(float baseValue, int unitsCount, int lv) {
    if (lv == 1) return static_cast<std::int32_t>(baseValue);
    // Base 10 at level 3 with 4 figures: 2.25 * 10 * 1.25 / 4 = 7.03, so each figure gets 7.
    float v = std::pow(1.5f, static_cast<float>(lv - 1));
    v = v * baseValue;
    v = v * 1.25f;
    v = v / static_cast<float>(unitsCount);
    return Nearest(v);
}

Enemy GameFormula::CreateEnemyData(const EnemyInfo& enemyInfo) {
    return CreateEnemyData(enemyInfo, LevelManager::Instance()->CurrentLevel());
}

Enemy GameFormula::CreateEnemyData(const EnemyInfo& enemyInfo, int playerLevel) {
    const Enemy* base = DatabaseHelper::Instance()->GetEnemyById(enemyInfo.EnemyId);
    if (!base) throw std::out_of_range("no enemy kind " + std::to_string(enemyInfo.EnemyId));
    const int lv = enemyInfo.Lv;
    const float levelsUp = static_cast<float>(lv - 1);
    // With base hit points 100 and level 3, this is 200 * 0.5 * 1.21 = 121, so h becomes 221; at
    // level 1 it is zero.
    float raw = base->Hp * levelsUp;
    raw = raw * 0.5f;
    raw = raw * std::pow(1.1f, levelsUp);
    const std::int32_t a = Nearest(raw);
    const float h = base->Hp + static_cast<float>(a);
    const float L = static_cast<float>(playerLevel);
    // Continuing with player level 10: 22.1 rounds up to 23 steps of 1.7 each, giving 260.1 hit
    // points.
    const auto steps = static_cast<std::int32_t>(std::ceil(h / 100.0f * L));
    Enemy made;
    made.Id = base->Id;
    made.Name = base->Name;
    made.MoveSpeed = base->MoveSpeed;
    made.Hp = h + (L * 0.02f + 1.5f) * static_cast<float>(steps);
    return made;
}
