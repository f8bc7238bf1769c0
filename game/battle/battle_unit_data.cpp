/*
 * Fills a unit's stats from the configuration tables. Both constructors throw std::out_of_range
 * for an id the database does not know, so a unit built through them has its kind record.
 */
#include "game/battle/battle_unit_data.h"

#include <stdexcept>
#include <string>

#include "game/battle/game_formula.h"
#include "game/config/db/database_helper.h"

BattleUnitData::BattleUnitData(const SoldierData& soldierData) {
    soldier = DatabaseHelper::Instance()->GetSoldierById(soldierData.SoldierId);
    if (!soldier) throw std::out_of_range("no soldier kind " + std::to_string(soldierData.SoldierId));
    GameFormula::CalculateBattleSoldier(*this, *soldier, soldierData.Lv);
}

BattleUnitData::BattleUnitData(const ::Enemy& enemyRecord) {
    // Only hit points and speed come from the record; atk, atkSpeed and atkRange keep their
    // default 0.
    hp = static_cast<std::int32_t>(enemyRecord.Hp);
    runSpeed = enemyRecord.MoveSpeed;
    enemy = DatabaseHelper::Instance()->GetEnemyById(enemyRecord.Id);
    if (!enemy) throw std::out_of_range("no enemy kind " + std::to_string(enemyRecord.Id));
}
