#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/battle/battle_soldier.h"
#include "game/core/scriptable_singleton.h"

// The unit templates, one per configured soldier name and one per enemy name followed by "Enemy", and the
// unit pool they are taken from.
class BattleSoldierLoader : public Core::ScriptableSingleton<BattleSoldierLoader> {
public:
    static constexpr const char* EnemySuffix = "Enemy";

    std::vector<engine::Ref<BattleSoldier>> soldierTemplates;
    std::vector<engine::Ref<BattleSoldier>> enemySoldierTemplates;

    // Registers every template with the unit pool (a later template of the same name replaces an earlier).
    void OnInit() override;
    // A unit from the pool under `name` (a fresh copy when none is idle), active, at local scale 0.3. A name
    // without a template is logged and gets the first template of its side, so the battle goes on.
    BattleSoldier* GetBattleSoldierWithOwn(std::string_view name);
    BattleSoldier* GetBattleSoldierWithEnemy(std::string_view name);
    // Back to the pool under its own name, inactive; a destroyed unit is ignored.
    void RecycleBattleSolider(BattleSoldier* battleSoldier);

private:
    BattleSoldier* Take(std::string_view name, const std::vector<engine::Ref<BattleSoldier>>& side);
    std::string enemyKey_;
};
