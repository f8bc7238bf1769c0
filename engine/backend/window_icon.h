#pragma once

#include "engine/backend/image_file.h"

struct SDL_Window;

namespace engine {

// Gives the window the picture the window manager shows in its title bar, task bar and switcher (on X11
// the window's _NET_WM_ICON). An empty image leaves the window as it is; a failure is logged, not fatal.
void SetWindowIcon(SDL_Window* window, const RgbaImage& icon);

}  // namespace engine
