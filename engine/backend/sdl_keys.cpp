/*
 * Translates SDL key codes into the engine's own and passes each press or release on to the static
 * Input model, keeping no state of its own.
 */
#include "engine/backend/sdl_keys.h"

namespace engine {

KeyCode KeyCodeOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // Android's back key is the platform's back key, as Escape is
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        // Not an answer yet: function keys, letters and digits are matched by range below.
        default: break;
    }
    // The offset carries over, so KeyCode must number F1 to F12 in SDL's unbroken order: SDLK_F3
    // is F1 + 2.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    // SDL names letter keys by their lowercase character, so 'd' gives A + 3, with or without
    // Shift.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    // Top-row digits only; keypad digits have other SDL codes and end as None.
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    return KeyCode::None;
}

void FeedSdlKey(SDL_Keycode key, bool down) {
    const KeyCode code = KeyCodeOf(key);
    // Unmapped keys stop here, so Input is never handed None.
    if (code == KeyCode::None) return;
    if (down)
        Input::PressKey(code);
    else
        Input::ReleaseKey(code);
}

}  // namespace engine
