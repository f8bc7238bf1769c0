#pragma once

#include "game/art/art_catalog.h"
#include "game/art/painter.h"

namespace Art {

// Figures are drawn in design units: a soldier or ordinary enemy stands in a box 100 wide and 120 high
// with its feet on the line y = 112; bosses use a box 1.5 times as large. The atlas code scales the box to
// pixels.
constexpr float kFigureBoxW = 100, kFigureBoxH = 120, kFeetY = 112;
constexpr float kBossScale = 1.5f;

// The ink every outline is drawn in, and its width in design units.
Color Ink();
constexpr float kOutline = 2.3f;

void DrawSoldier(Painter& p, const SoldierLook& look);
// Head and shoulders for cards, in a 100 × 100 design box.
void DrawSoldierPortrait(Painter& p, const SoldierLook& look);
// The colour of a tier (stars, badges, trims): bronze, silver, gold, arcane violet.
Color TierColor(int tier);

// Draws into the figure box (bosses: the caller scales by kBossScale).
void DrawEnemy(Painter& p, const EnemyLook& look);

}  // namespace Art
