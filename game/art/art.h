#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/art/art_catalog.h"

namespace engine {
class SpriteAtlas;
class Texture2D;
}  // namespace engine

// The game's procedural art and synthesised sounds. Nothing is shipped as a file: every sprite is drawn
// with Cairo and every sound is computed, on first use.
namespace Art {

// Resource paths: a sprite atlas is the asset "Atlas/" + name, its pixels the texture "Textures/" + name,
// a sound the asset "Audio/" + name (an engine::AudioClip).
std::string AtlasPath(const std::string& atlas);
std::string AudioPath(const std::string& sound);

// The atlases, by name.
inline constexpr const char* kWorldAtlas = "World";    // figures, projectiles, effects, bars, scenery
inline constexpr const char* kGroundAtlas = "Ground";  // ground tiles, roads, board cells, range circle
inline constexpr const char* kUiAtlas = "UI";          // panels, buttons, icons, bars, level nodes
inline constexpr const char* kHeadsAtlas = "SoldierHeads";
inline constexpr const char* kStarsAtlas = "Stars";    // "1" .. "4"
inline constexpr const char* kSharedAtlas = "Shared";  // "Coins", "Gems" and other dialog pictures
std::vector<std::string> AtlasNames();

// The arenas whose roads, ground and scenery are drawn, and the pieces each has.
std::vector<std::string> ArenaNames();
std::vector<std::string> RoadPieces();
std::vector<std::string> SceneryPieces();

// Every sound, by name.
std::vector<std::string> SoundNames();

// The kinds of the game's own tables, read with the game's CSV reader (a missing table is logged and gives
// no kinds).
inline constexpr const char* kSoldierTable = "CSV/Imports/Soldier";
inline constexpr const char* kEnemyTable = "CSV/Imports/Enemy";
Catalog CatalogFromTables();

// Registers every atlas, texture and sound with engine::Resources. Cheap: sprite rectangles are laid out
// when an atlas is first loaded, pixels are drawn when its texture is first loaded (the backend does so
// when it draws; headless runs never do), sounds are computed when first loaded. `catalog` tells which
// soldier and enemy kinds exist; it is asked once per process, when the first atlas that needs it loads.
// Registering again replaces the catalog source.
void BuildAll(std::function<Catalog()> catalog);
// The same for the kinds of the game's tables: what the game calls at start.
void BuildAll();

// Draws every texture and computes every sound now (tools, benchmarks, a warm start).
void DrawAll();

}  // namespace Art
