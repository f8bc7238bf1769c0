#pragma once

#include <string_view>

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

// Where the battle's sprites come from: the art kit's atlases (game/art registers them by name at start;
// see docs/content.md, "Art").
namespace BattleSprites {

inline constexpr const char* World = "Atlas/World";    // figures, projectiles, effects, bars, gates, scenery
inline constexpr const char* Ground = "Atlas/Ground";  // ground, road tiles, board cells, the range circle
inline constexpr const char* Heads = "Atlas/SoldierHeads";  // soldier portraits, by soldier name
inline constexpr const char* Stars = "Atlas/Stars";         // "1" .. "4"
inline constexpr const char* Shared = "Atlas/Shared";       // "Coins", "Gems", ...

// The arena the maps are drawn in until the first ChangeRoadSkin, and the scenery pieces every arena has.
inline constexpr const char* DefaultArena = "PlainOfWar";
bool IsSceneryPiece(std::string_view piece);

engine::SpriteAtlas* Atlas(std::string_view path);
// The named sprite of the atlas at `path`; null, with a warning, when there is none.
engine::Sprite* Find(std::string_view path, std::string_view name);

}  // namespace BattleSprites
