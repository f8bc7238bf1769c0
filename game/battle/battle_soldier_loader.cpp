/*
 * Hands out battle units from a pool keyed by template name. OnInit must have registered the
 * templates before a unit is taken. Own and enemy units share the pool and the code in Take; the
 * enemy suffix on the key keeps the two sides apart.
 */
#include "game/battle/battle_soldier_loader.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/foundation/drovane/object_pool.h"

using UnitPool = Drovane::ObjectPool<BattleSoldier>;

void BattleSoldierLoader::OnInit() {
    for (const auto* side : {&soldierTemplates, &enemySoldierTemplates})
        for (const engine::Ref<BattleSoldier>& t : *side)
            if (t) UnitPool::AddObjectTemplate(t->gameObject().name(), t.get());
}

BattleSoldier* BattleSoldierLoader::Take(std::string_view name,
                                         const std::vector<engine::Ref<BattleSoldier>>& side) {
    BattleSoldier* unit = nullptr;
    if (!UnitPool::TryPopObject(name, unit)) {
        // Falls back to the first template of this side that is set, skipping empty references;
        // with none at all there is nothing to spawn, so it throws.
        const BattleSoldier* standIn = nullptr;
        for (const auto& t : side)
            if (t) {
                standIn = t.get();
                break;
            }
        if (!standIn) throw std::runtime_error("no unit template named '" + std::string(name) + "'");
        engine::Log::Error("no unit template named '" + std::string(name) + "'; using '" +
                           standIn->gameObject().name() + "'");
        unit = UnitPool::PopObject(standIn->gameObject().name());
    }
    // Set on every take, so a scale left from the unit's previous use does not carry over.
    unit->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    return unit;
}

BattleSoldier* BattleSoldierLoader::GetBattleSoldierWithOwn(std::string_view name) {
    return Take(name, soldierTemplates);
}

BattleSoldier* BattleSoldierLoader::GetBattleSoldierWithEnemy(std::string_view name) {
    // One key buffer, reused: spawning happens during battle and should not allocate.
    enemyKey_.assign(name);
    // For example, "Wolf" is looked up as "WolfEnemy".
    enemyKey_.append(EnemySuffix);
    return Take(enemyKey_, enemySoldierTemplates);
}

void BattleSoldierLoader::RecycleBattleSolider(BattleSoldier* battleSoldier) {
    if (!battleSoldier) return;
    UnitPool::PushObject(battleSoldier->gameObject().name(), battleSoldier);
}
