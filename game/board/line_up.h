#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace Game {

// Where the figures of a stack stand in their cell: a 3 × 3 formation, slots numbered row by row
// (slot = row × 3 + column).
class LineUp {
public:
    // The slot of each figure of a stack of `num` figures; for counts without a layout of their own figure k
    // takes slot k (none for 0 or less).
    static std::vector<int> GetLineUpByNum(int num);

    // Width and depth of one slot: a third of the cell, times 0.75 (0.2 world units).
    static float SlotWidth();
    static float SlotDepth();
    // The world position of `slot` in a cell at `cellPosition` (on the ground: y is 0).
    static engine::Vector3 SlotPosition(engine::Vector3 cellPosition, int slot);
    // A lone figure keeps its scale; the figures of larger stacks are made smaller.
    static float ScaleFor(int num) { return num == 1 ? 1.0f : 0.9f; }
};

}  // namespace Game
