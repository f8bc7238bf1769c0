#pragma once

#include <cstdint>

// The state of the level being shown or played. Nothing enters Pause; it is part of the set only.
enum class GameState : std::int32_t { Play = 0, Pause = 1, Stop = 2, Idle = 3 };
