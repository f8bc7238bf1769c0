#pragma once

#include <SDL2/SDL.h>

namespace mf::test {

// The left mouse button going down or up at a window pixel (top-left origin), as the platform reports
// it: queued for the backend's next PumpEvents.
inline void PushMouseButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Down and up at once, for one PumpEvents to take both.
inline void PushClick(int x, int y) {
    PushMouseButton(x, y, true);
    PushMouseButton(x, y, false);
}

}  // namespace mf::test
