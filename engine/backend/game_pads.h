#pragma once

#include <string>
#include <string_view>

namespace engine {

// Game controllers, through SDL's game-controller API and its built-in mapping database, so any pad SDL
// knows reads alike: the D-pad and the left stick are the arrows, A is Space (pick up, drop, press), B the
// back key (Escape), Start is Return (Battle, Continue), X is R (recruit), Back/Select is P (pause), and the
// shoulders are Tab (right) and Shift+Tab (left). Pads come and go while the game runs; a pad that goes
// releases whatever it held. The window's event loop hands its controller events here; without a window
// (scripts), PumpGamePads takes them in.

// Starts SDL's controller part (once; the window backend does it as it opens). False, with SDL's reason,
// when it cannot.
bool StartGamePads(std::string& error);
// Takes in the controller events SDL has for us (not needed where the window's loop runs).
void PumpGamePads();
// How many controllers are open now.
int OpenGamePads();

// Button names as SDL gives them: "a", "b", "x", "y", "back", "start", "leftshoulder", "dpup", ...
bool IsPadButtonName(std::string_view name);
// Presses or releases a button of a virtual controller attached through SDL's virtual-joystick API (on first
// use), and takes in what SDL then reports, so scripts and tests drive the real controller path. False, with
// `error`, for an unknown name or when SDL cannot attach the controller.
bool FeedVirtualPadButton(std::string_view name, bool down, std::string& error);
// Plugs the virtual controller in or out (a hot-plug, as a player's pad would be); false, with `error`, when
// SDL refuses.
bool AttachVirtualPad(std::string& error);
void DetachVirtualPad();

}  // namespace engine
