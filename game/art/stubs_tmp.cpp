/*
 * Gives GameSounds an empty name list and a null clip throughout.
 */
#include "game/art/art_sheets.h"
#include "game/art/game_sounds.h"
namespace Art {
std::vector<std::string> GameSounds::Names() { return {}; }
std::unique_ptr<engine::AudioClip> GameSounds::Make(const std::string&) { return nullptr; }
}
