#pragma once

struct SDL_Window;

namespace engine {

// Whether a window manager looks after the window: on X11, whether one has claimed the screen (the root
// window names its check window). Without one there is nobody to make a window full screen when SDL asks
// for it, nor to give it its size back; elsewhere (Wayland, other systems, SDL's offscreen driver) the
// system does, and the answer is yes.
bool HasWindowManager(SDL_Window* window);

}  // namespace engine
