/*
 * Turns the soldier and enemy tables into the catalog of figures and starts the atlas build with
 * the function that makes it. That function is handed over, not called here, so reading the tables
 * is left to the build.
 */
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/art/art.h"
#include "game/config/csv/csv_helper.h"
#include "game/config/records/enemy.h"
#include "game/config/records/soldier.h"

namespace Art {
namespace {
// A table that cannot be loaded is logged and becomes empty text, so the caller still has a string
// to parse.
std::string Table(const char* path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) engine::Log::Error(std::string("art: no table at '") + path + "': no figures for its kinds");
    return text.value_or("");
}
}  // namespace

Catalog CatalogFromTables() {
    std::vector<SoldierRow> soldiers;
    for (const Soldier& s : CsvHandle::CsvHelper::ReadContent<Soldier>(Table(kSoldierTable)))
        soldiers.push_back({s.Id, s.Name, s.AttackPattern == AttackPattern::Ranged,
                            s.AttackType == AttackType::Aoe, s.AscensionId, s.AscensionLv});
    std::vector<EnemyRow> enemies;
    for (const Enemy& e : CsvHandle::CsvHelper::ReadContent<Enemy>(Table(kEnemyTable)))
        enemies.push_back({e.Id, e.Name, static_cast<int>(e.MoveType), e.SoldierType == EnemyType::Boss});
    return Catalog::FromRows(soldiers, enemies);
}

void BuildAll() {
    BuildAll(CatalogFromTables);
}

}  // namespace Art
