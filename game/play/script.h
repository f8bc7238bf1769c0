#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "engine/math/vector2.h"

// One line of a play script (JSON lines; see docs/scripting.md).
struct ScriptCommand {
    enum class Kind { Wait, Frames, Drag, Press, Move, Release, Click, Clock, Screenshot, Restart, Dump };
    Kind kind = Kind::Frames;
    int line = 0;
    double seconds = 0;          // Wait: game seconds
    long long frames = 0;        // Frames
    int from = 0, to = 0;        // Drag: board positions
    engine::Vector2 point;       // Press, Move, Release: screen pixels from the top left
    std::string text;            // Click: object name; Screenshot: file
    std::int64_t clock = 0;      // Clock: Unix seconds
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." for the first line that is not understood; empty when all are
};

// Blank lines are skipped; every other line is one JSON object with exactly one known key.
ScriptParse ParseScript(std::istream& in);
