#pragma once

#include <cstdint>

#include "engine/math/vector2.h"

namespace engine {

// The engine's one source of randomness. Seeded once (--seed), a run replays exactly; the generator and
// the mappings to ranges are our own, so results do not depend on the standard library's distributions.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // Uniform in [0, 1].
    static float value();
    // Uniform in [min, max] (both included).
    static float Range(float min, float max);
    // Uniform in [min, max) (max excluded); min when max <= min.
    static int Range(int min, int max);
    static Vector2 insideUnitCircle();
    static std::uint32_t NextUInt();
};

}  // namespace engine
