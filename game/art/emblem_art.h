#pragma once

#include <memory>

#include "game/art/painter.h"

namespace engine {
class Texture2D;
}

namespace Art {

// The game's emblem: the gold-rimmed blue shield with its star (300 × 344 design units) and the broadsword
// lying on the diagonal (300 × 300; mirrored, the other diagonal). Every battle opens with two swords
// clashing over the shield (BattleDialog); the application's icon is the same picture.
void DrawShield(Painter& p);
void DrawSword(Painter& p, bool mirrored);

// The application's icon, `size` × `size` pixels (1 to 1024), straight alpha: the emblem on a rounded
// square of the battlefield's grass. The window, the desktop's menus and the package all show it.
std::unique_ptr<engine::Texture2D> DrawAppIcon(int size);

}  // namespace Art
