#pragma once

#include <string>

#include "game/config/records/enemy.h"
#include "game/config/records/soldier.h"
#include "game/content/table_check.h"

namespace Content {

// The soldier table: the rules of every table, the ranges of its stats, ascensions that lead to a kind of
// the table without a cycle, and the tier-1 kinds the guided first recruits give.
CheckedTable<Soldier> CheckSoldierTable(const std::string& file, const std::string& text,
                                        ContentErrors& errors);

// The enemy table: the rules of every table, the ranges of its stats, and the basic enemy of the idle
// battle.
CheckedTable<Enemy> CheckEnemyTable(const std::string& file, const std::string& text, ContentErrors& errors);

}  // namespace Content
