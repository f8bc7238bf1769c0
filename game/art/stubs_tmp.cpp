#include "game/art/art_sheets.h"
#include "game/art/game_sounds.h"
namespace Art {
void AddWorldPieces(AtlasSpec&) {}
AtlasSpec GroundSheet() { return {kGroundAtlas, {}}; }
AtlasSpec UiSheet() { return {kUiAtlas, {}}; }
AtlasSpec HeadsSheet(const Catalog&) { return {kHeadsAtlas, {}}; }
AtlasSpec StarsSheet() { return {kStarsAtlas, {}}; }
AtlasSpec SharedSheet() { return {kSharedAtlas, {}}; }
std::vector<std::string> GameSounds::Names() { return {}; }
std::unique_ptr<engine::AudioClip> GameSounds::Make(const std::string&) { return nullptr; }
std::vector<std::string> ArenaNames() { return {}; }
}
