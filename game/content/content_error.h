#pragma once

#include <string>
#include <vector>

namespace Content {

// One problem in the game's content files, told so that its author can find it.
struct ContentError {
    std::string file;   // under the resources folder: "CSV/Imports/Soldier.csv", "Levels/3.json"
    int line = 0;       // 1-based; 0 for the file as a whole
    int column = 0;     // 1-based: the cell of a CSV line, the character of a JSON line; 0 when not known
    std::string field;  // the CSV column's title or the JSON field's path; may be empty
    std::string message;

    // "Levels/3.json, line 12, column 28 (Spawnings[0].Waves[1].Enemies[0].EnemyId): no enemy kind 99 ..."
    std::string ToString() const;
};

using ContentErrors = std::vector<ContentError>;

}  // namespace Content
