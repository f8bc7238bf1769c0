/*
 * Tells whether a level contains a boss by looking up its enemies' kinds in the database. The
 * search stops at the first boss, so an unknown EnemyId throws only when it is reached before one.
 */
#include "game/config/records/level_data.h"

#include <stdexcept>
#include <string>

#include "game/config/db/database_helper.h"

bool EnemyInfo::IsBoss() const {
    const Enemy* enemy = DatabaseHelper::Instance()->GetEnemyById(EnemyId);
    if (!enemy)
        throw std::out_of_range("no enemy kind " + std::to_string(EnemyId) + " in the table \"Enemy\"");
    return enemy->SoldierType == EnemyType::Boss;
}

bool LevelData::IsBossLevel() const {
    for (const auto& spawning : Spawnings)
        for (const auto& wave : spawning.Waves)
            for (const auto& info : wave.Enemies)
                if (info.IsBoss()) return true;
    return false;
}
