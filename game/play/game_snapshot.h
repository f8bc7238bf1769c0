#pragma once

#include <nlohmann/json.hpp>

// What a scripted run reports with "dump": the player's progress, the level's state, the board (occupied
// positions in order) and the open dialogs, bottom to top, by template name. Keys keep their meaning once
// published; new keys may be added.
struct GameSnapshot {
    static nlohmann::ordered_json Take();
};
