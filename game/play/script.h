#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"

// One line of a play script (JSON lines; see docs/scripting.md).
struct ScriptCommand {
    enum class Kind { Wait, Frames, Drag, Press, Move, Release, Click, Key, Pad, Clock, Screenshot, Restart, Dump };

    // The longest span one line may run: an hour of game time. A script that means to run longer says so
    // line by line; a typing slip such as 1e300 then stops at once instead of running for ever.
    static constexpr int MaxWaitSeconds = 3600;
    static constexpr long long MaxFrames = 216000;  // an hour at 60 frames a second
    // The game keeps Unix times in 32 bits; a clock line stays far enough before 2038 that a run cannot
    // pass it.
    static constexpr std::int64_t MaxClock = 2000000000;

    Kind kind = Kind::Frames;
    int line = 0;
    double seconds = 0;          // Wait: game seconds
    long long frames = 0;        // Frames
    int from = 0, to = 0;        // Drag: board positions
    engine::Vector2 point;       // Press, Move, Release: screen pixels from the top left
    std::string text;            // Click: object name; Screenshot: file; Pad: button name
    std::vector<std::string> keys;  // Key: the key names, held together in this order
    std::int64_t clock = 0;      // Clock: Unix seconds
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." for the first line that is not understood; empty when all are
};

// Whether a key name is one the platform knows (the backend's, which knows SDL's names).
using KeyNameCheck = std::function<bool(std::string_view name)>;

// Blank lines are skipped; every other line is one JSON object with exactly one known key. Key names are
// checked with `isKeyName`, controller button names with `isPadName`; without a check any name that is not
// empty passes.
ScriptParse ParseScript(std::istream& in, const KeyNameCheck& isKeyName = {}, const KeyNameCheck& isPadName = {});
