#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

// Where the battle's sprites come from. The art kit registers the atlases with their pixels; until it has
// (headless tests, tools), the battle registers the same atlases with the same sprite names and sizes and no
// pixels, so that every renderer resolves its sprite.
namespace BattleSprites {

inline constexpr const char* World = "Atlas/World";        // figures, projectiles, effects, bars, gates, scenery
inline constexpr const char* Ground = "Atlas/Ground";      // ground, road tiles, board cells, the range circle
inline constexpr const char* Heads = "Atlas/SoldierHeads";  // soldier portraits, by soldier name
inline constexpr const char* Stars = "Atlas/Stars";        // "1" .. "4"
inline constexpr const char* Shared = "Atlas/Shared";      // "Coins", "Gems"

// The arenas and the pieces drawn for each (sprites arena + "_" + piece).
const std::vector<std::string>& ArenaNames();
const std::vector<std::string>& RoadPieces();
const std::vector<std::string>& SceneryPieces();

// The atlas at `path`; a stand-in with names and sizes only is registered first when nobody has
// registered one.
engine::SpriteAtlas* Atlas(std::string_view path);
// The named sprite of the atlas at `path`, or null.
engine::Sprite* Find(std::string_view path, std::string_view name);

// The names of the soldier and enemy kinds drawn as figures and portraits (set by the unit templates).
void SetFigureNames(std::vector<std::string> soldiers, std::vector<std::string> enemies);

}  // namespace BattleSprites
