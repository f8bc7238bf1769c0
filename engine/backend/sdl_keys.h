#pragma once

#include <SDL2/SDL_keycode.h>

#include "engine/input/input.h"

namespace engine {

// The game's KeyCode for an SDL key; None for the keys it does not look at.
KeyCode KeyCodeOf(SDL_Keycode key);
// A press or release of an SDL key, as the input model is told of it.
void FeedSdlKey(SDL_Keycode key, bool down);

}  // namespace engine
