#pragma once

#include "game/art/atlas_builder.h"

namespace Art {

// Upright scenery of every arena (arena + "_" + piece) for the world sheet.
void AddScenery(AtlasPlan& sheet);
// Flat pieces for the ground sheet: each arena's ground and road tiles, the board cells, the range circle.
void AddGroundPieces(AtlasPlan& sheet);

// The range circle is drawn so that at the battle's scale of 1.58 per unit of attack range its radius is
// exactly the attack range: its diameter at scale 1 is 2 / 1.58 world units.
constexpr float kRangeCircleDiameter = 2.0f / 1.58f;

}  // namespace Art
