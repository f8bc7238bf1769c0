#include "engine/backend/key_names.h"
#include "engine/backend/window_host.h"

#include <SDL2/SDL_keyboard.h>

#include <string>

#include "engine/backend/sdl_keys.h"

namespace engine {
namespace {
// SDL's own table of names, which needs no video system.
SDL_Keycode Lookup(std::string_view name) {
    return name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(std::string(name).c_str());
}
}  // namespace

bool host::IsKeyName(std::string_view name) { return Lookup(name) != SDLK_UNKNOWN; }

bool host::FeedNamedKey(std::string_view name, bool down) {
    const SDL_Keycode key = Lookup(name);
    if (key == SDLK_UNKNOWN) return false;
    FeedSdlKey(key, down);
    return true;
}

}  // namespace engine
