#pragma once

#include <string>
#include <vector>

// The battlefield maps, read from the data files "Maps/map_<n>": each becomes the template
// "Prefabs/BattleFields/map_<n>" with its camera, board cells, roads (gate, path and tiles), scenery and
// ground.
namespace MapTemplates {

inline constexpr const char* PrefabFolder = "Prefabs/BattleFields/";
inline constexpr const char* GroundLayer = "Plane";

// Reads every map file under the resource folder "Maps" and registers its template. Returns the problems
// found (each also logged); a bad file registers nothing.
std::vector<std::string> Register();
// Checks one map file; empty when it is good.
std::string Validate(const std::string& fileName, const std::string& text);

}  // namespace MapTemplates
