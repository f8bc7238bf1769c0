#pragma once

#include <cstddef>
#include <string_view>

namespace Content {

struct TextPosition {
    int line = 1;    // 1-based
    int column = 1;  // 1-based, in bytes
};

// The line and column of a 0-based byte offset (one past the end gives the end of the text).
TextPosition PositionOfOffset(std::string_view text, std::size_t offset);

// Where the value at `path` starts in a JSON text. A path is keys joined by dots, with [i] for the i-th
// element of a list: "Spawnings[0].Waves[2].Enemies[1].EnemyId". When the path leads to nothing (a missing
// key), the innermost value on the way that exists; the start of the text for an empty path. The JSON
// readers name fields this way but not lines, and the content check wants to point at the line.
TextPosition LocateJsonField(std::string_view text, std::string_view path);

}  // namespace Content
