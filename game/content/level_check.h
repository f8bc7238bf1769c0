#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "game/content/content_error.h"

namespace Content {

// The bounds a level keeps so that its battle ends: waves that start within minutes, enemies of levels the
// battle formulas can scale, and not so many of them that a battle takes hours.
struct LevelLimits {
    static constexpr int MaxIntervalSteps = 600;  // steps of 0.6 s before a wave: 6 minutes
    static constexpr int MaxEnemyLevel = 30;
    static constexpr std::size_t MaxEnemies = 1000;
};

// What a level is checked against.
struct LevelContext {
    // The enemy kinds of the table; nothing when the table could not be read (then ids are not checked).
    std::optional<std::set<int>> enemyIds;
    // The roads of each map by its number, for the maps that read well.
    std::map<int, std::size_t> roadsOfMap;
    // Maps that exist but did not read (their own errors say why).
    std::set<int> unreadableMaps;
};

// A level layout "Levels/<n>": it reads as a level, its map exists, every spawn list goes to a road of that
// map (one list a road), every list has waves and every wave enemies of known kinds, and its numbers keep
// LevelLimits.
void CheckLevel(const std::string& file, const std::string& text, const LevelContext& context,
                ContentErrors& errors);

}  // namespace Content
