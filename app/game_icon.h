#pragma once

#include "engine/backend/image_file.h"

// The game's icon drawn by its art kit at `size` × `size` pixels: the picture of the window, the same as
// the desktop entry's icons installed beside the game.
engine::RgbaImage GameIcon(int size);
