#pragma once

#include <SDL2/SDL_events.h>

namespace engine {

// A controller event from the window's loop (added, removed, a button, an axis); false for any other event.
bool HandlePadEvent(const SDL_Event& event);

}  // namespace engine
