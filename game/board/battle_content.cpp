/*
 * Names the two layers first, then registers the units, the other battle templates and the maps,
 * and returns the unit problems followed by the map problems in one list.
 */
#include "game/board/battle_content.h"

#include "engine/physics/layer_mask.h"
#include "game/battle/battle_templates.h"
#include "game/battle/unit_templates.h"
#include "game/board/map_templates.h"

namespace Game::Battle {

std::vector<std::string> RegisterBattleContent() {
    engine::LayerMask::DefineLayer(8, MapTemplates::GroundLayer);
    engine::LayerMask::DefineLayer(9, UnitTemplates::UnitLayer);
    std::vector<std::string> problems = UnitTemplates::Register();
    BattleTemplates::Register();
    std::vector<std::string> maps = MapTemplates::Register();
    problems.insert(problems.end(), maps.begin(), maps.end());
    return problems;
}

}  // namespace Game::Battle
