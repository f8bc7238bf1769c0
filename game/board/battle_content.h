#pragma once

#include <string>
#include <vector>

namespace Game::Battle {

// Registers the battle's content with the engine: the layers "Plane" (the ground the pointer ray finds)
// and "Unit", the unit templates (resources "Units/*"), projectiles and effects, the battlefield maps
// (resources "Maps/*") and the asset singletons. Call it once the resource folder is known; registrations
// are code and stay for the process. Returns the data problems found (also logged).
std::vector<std::string> RegisterBattleContent();

}  // namespace Game::Battle
