#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Guides {

// Where a guide puts its pieces on its target. Both go under the target, so they move, show and hide with
// it and draw on its lifted layer.
namespace GuidePlacement {

// The text box `offsetY` above the target's middle and centred on the screen's axis, shown only with text.
void PlaceTextBox(engine::RectTransform& box, engine::Transform& target, float offsetY, bool shown);
// How far in front of a cell's middle (towards the screen's foot) the cell and its level badge reach, in
// world units, and the room the words leave below them, in interface units.
inline constexpr float CellFrontReach = 0.62f;
inline constexpr float BoardMargin = 10;
// A box that hangs below its point (pivot at its top edge) moves down until it leaves the board's last
// row in sight, the cells' level badges included, whatever the window's shape puts where.
void KeepBoardInSight(engine::RectTransform& box);
// The hand's fingertip on the target's middle, turned by `angleZ` and mirrored by `angleY` (degrees).
void PlaceHand(engine::RectTransform& hand, engine::Transform& target, float angleY, float angleZ);
void SetText(engine::Text* label, const std::string& text);
// A piece the guide moved onto its target goes with the guide.
void Drop(engine::Ref<engine::RectTransform>& piece);

}  // namespace GuidePlacement
}  // namespace Guides
