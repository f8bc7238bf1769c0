#include "engine/backend/game_pads.h"
#include "engine/backend/window_host.h"

#include <SDL2/SDL.h>

#include <map>
#include <vector>

#include "engine/backend/sdl_keys.h"
#include "engine/backend/sdl_pads.h"

namespace engine {
namespace {
// A stick counts as pushed past half way and as let go below a third, so a resting stick's noise and a
// stick held near the edge neither flicker.
constexpr Sint16 StickPush = 16384;
constexpr Sint16 StickRest = 10923;

struct Pad {
    SDL_GameController* controller = nullptr;
    // The keys this pad holds down, so that unplugging it lets them go.
    std::vector<SDL_Keycode> held;
    int stickX = 0, stickY = 0;  // −1, 0 or 1 per axis
};

std::map<SDL_JoystickID, Pad>& Pads() {
    static std::map<SDL_JoystickID, Pad> pads;
    return pads;
}
int virtualIndex = -1;
SDL_Joystick* virtualJoystick = nullptr;

// What a button means as keys; the left shoulder is Shift+Tab.
std::vector<SDL_Keycode> KeysOf(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return {SDLK_UP};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return {SDLK_DOWN};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return {SDLK_LEFT};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return {SDLK_RIGHT};
        case SDL_CONTROLLER_BUTTON_A: return {SDLK_SPACE};
        case SDL_CONTROLLER_BUTTON_B: return {SDLK_ESCAPE};
        case SDL_CONTROLLER_BUTTON_START: return {SDLK_RETURN};
        case SDL_CONTROLLER_BUTTON_X: return {SDLK_r};
        case SDL_CONTROLLER_BUTTON_BACK: return {SDLK_p};
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return {SDLK_TAB};
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return {SDLK_LSHIFT, SDLK_TAB};
        default: return {};
    }
}

void Hold(Pad& pad, const std::vector<SDL_Keycode>& keys, bool down) {
    if (down) {
        for (SDL_Keycode k : keys) {
            FeedSdlKey(k, true);
            pad.held.push_back(k);
        }
        return;
    }
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
        FeedSdlKey(*k, false);
        std::erase(pad.held, *k);
    }
}

// One stick axis as a pair of arrows: pushed one way presses that arrow, back to rest releases it.
void Stick(Pad& pad, int& state, Sint16 value, SDL_Keycode negative, SDL_Keycode positive) {
    int now = state;
    if (value >= StickPush) now = 1;
    else if (value <= -StickPush) now = -1;
    else if (value > -StickRest && value < StickRest) now = 0;
    if (now == state) return;
    if (state != 0) Hold(pad, {state < 0 ? negative : positive}, false);
    if (now != 0) Hold(pad, {now < 0 ? negative : positive}, true);
    state = now;
}

void Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = Pads()[id];
    if (pad.controller) {
        SDL_GameControllerClose(controller);  // told twice (at start and by its event): opened once
        return;
    }
    pad.controller = controller;
}

void Close(SDL_JoystickID id) {
    auto it = Pads().find(id);
    if (it == Pads().end()) return;
    Pad& pad = it->second;
    const std::vector<SDL_Keycode> held = pad.held;
    Hold(pad, held, false);
    SDL_GameControllerClose(pad.controller);
    Pads().erase(it);
}
}  // namespace

bool HandlePadEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = Pads().find(e.cbutton.which);
            if (it != Pads().end())
                Hold(it->second, KeysOf(static_cast<SDL_GameControllerButton>(e.cbutton.button)),
                     e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = Pads().find(e.caxis.which);
            if (it == Pads().end()) return true;
            Pad& pad = it->second;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Stick(pad, pad.stickX, e.caxis.value, SDLK_LEFT, SDLK_RIGHT);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Stick(pad, pad.stickY, e.caxis.value, SDLK_UP, SDLK_DOWN);
            return true;
        }
        default: return false;
    }
}

bool host::StartGamePads(std::string& error) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    // SDL may have been shut down and started again since (a window closed): what was open then is gone.
    Pads().clear();
    virtualJoystick = nullptr;
    virtualIndex = -1;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start the game controllers: ") + SDL_GetError();
        return false;
    }
    // Pads plugged in before the start are reported as added too; open them at once all the same.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) Open(i);
    return true;
}

void host::PumpGamePads() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameControllerUpdate();
    SDL_PumpEvents();
    SDL_Event events[32];
    int n;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED)) > 0)
        for (int i = 0; i < n; ++i) HandlePadEvent(events[i]);
    // The joystick events behind them are not ours; drop them so the queue does not fill.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

int host::OpenGamePads() { return static_cast<int>(Pads().size()); }

bool host::IsPadButtonName(std::string_view name) {
    return SDL_GameControllerGetButtonFromString(std::string(name).c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

bool host::AttachVirtualPad(std::string& error) {
    if (!StartGamePads(error)) return false;
    if (virtualJoystick) return true;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Mergefront virtual pad";
    virtualIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (virtualIndex < 0) {
        error = std::string("cannot attach a virtual controller: ") + SDL_GetError();
        return false;
    }
    virtualJoystick = SDL_JoystickOpen(virtualIndex);
    if (!virtualJoystick) {
        error = std::string("cannot open the virtual controller: ") + SDL_GetError();
        SDL_JoystickDetachVirtual(virtualIndex);
        virtualIndex = -1;
        return false;
    }
    PumpGamePads();
    return true;
}

void host::DetachVirtualPad() {
    if (!virtualJoystick || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(virtualJoystick);
    SDL_JoystickClose(virtualJoystick);
    virtualJoystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    virtualIndex = -1;
    PumpGamePads();
}

bool host::FeedVirtualPadButton(std::string_view name, bool down, std::string& error) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        error = "\"" + std::string(name) + "\" is not a controller button";
        return false;
    }
    if (!AttachVirtualPad(error)) return false;
    SDL_JoystickSetVirtualButton(virtualJoystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    PumpGamePads();
    return true;
}

}  // namespace engine
