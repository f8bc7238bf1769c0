/*
 * Plans the sprite sheet of soldiers, enemies and world pieces. Each look in the catalog becomes a
 * plan with a pixel size, a pivot and a drawing callback; figures are not painted here, as the
 * callbacks run later with what they captured.
 */
#include <cmath>

#include "game/art/art_sheets.h"
#include "game/art/figure_art.h"

namespace Art {

SpritePlan Designed(std::string name, float designW, float designH, float scale, Vector2 pivot,
                    float pixelsPerUnit, std::function<void(Painter&)> draw) {
    SpritePlan s;
    s.name = std::move(name);
    s.width = static_cast<int>(std::ceil(designW * scale));
    s.height = static_cast<int>(std::ceil(designH * scale));
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit;
    // The painter is scaled before `draw` runs, so drawing code works in design units whatever the
    // pixel size.
    s.draw = [scale, draw = std::move(draw)](Painter& p) {
        p.Scale(scale, scale);
        draw(p);
    };
    return s;
}

namespace {
// Figures: 1.2 pixels per design unit, 240 pixels per world unit, so a soldier is 0.5 × 0.6 world units
// and stands on its pivot at the feet.
constexpr float kFigureScale = 1.2f;
constexpr float kFigurePpu = 240;
// Turns the feet's offset into a fraction from the opposite edge: feet at 90% of the box height
// give 0.1.
const Vector2 kFeetPivot{0.5f, (kFigureBoxH - kFeetY) / kFigureBoxH};
}  // namespace

AtlasPlan WorldSheet(const Catalog& catalog) {
    AtlasPlan sheet{kWorldAtlas, {}};
    for (const SoldierLook& look : catalog.soldiers)
        sheet.sprites.push_back(Designed(look.name, kFigureBoxW, kFigureBoxH, kFigureScale, kFeetPivot,
                                         kFigurePpu, [look](Painter& p) { DrawSoldier(p, look); }));
    for (const EnemyLook& look : catalog.enemies) {
        // The factor enlarges box and drawing alike while pivot and pixels per unit stay fixed, so
        // a boss is larger in the world and still stands on its feet.
        const float s = look.boss ? kBossScale : 1.0f;
        sheet.sprites.push_back(Designed(look.name, kFigureBoxW * s, kFigureBoxH * s, kFigureScale,
                                         kFeetPivot, kFigurePpu, [look, s](Painter& p) {
                                             p.Scale(s, s);
                                             DrawEnemy(p, look);
                                         }));
    }
    AddWorldPieces(sheet);
    return sheet;
}

}  // namespace Art
