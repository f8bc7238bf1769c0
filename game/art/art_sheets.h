#pragma once

#include <functional>
#include <string>

#include "game/art/art.h"
#include "game/art/art_catalog.h"
#include "game/art/atlas_builder.h"

namespace Art {

// A sprite drawn in design units: the drawing sees a box of designW × designH, scaled by `scale` pixels
// per design unit.
SpritePlan Designed(std::string name, float designW, float designH, float scale, Vector2 pivot,
                    float pixelsPerUnit, std::function<void(Painter&)> draw);

// What goes into each atlas.
AtlasPlan WorldSheet(const Catalog& catalog);
AtlasPlan GroundSheet();
AtlasPlan UiSheet();
AtlasPlan HeadsSheet(const Catalog& catalog);
AtlasPlan StarsSheet();
AtlasPlan SharedSheet();

// The world sheet beyond the figures: projectiles, effects, bars, shadow, coins, gates and scenery.
void AddWorldPieces(AtlasPlan& sheet);

// Pieces shared by several sheets.
void DrawCoin(Painter& p, float size);
void DrawGem(Painter& p, float size);
void DrawStar(Painter& p, float size, Color c);

}  // namespace Art
