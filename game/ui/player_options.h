#pragma once

// The player's options as the settings and the window keys change them: stored (GameOptions) and in
// effect at once, on music already playing, on the window and on the board as it stands.
namespace PlayerOptions {

void SetMusic(bool on);
void SetSoundEffects(bool on);
void SetFullScreen(bool on);
// F11 and Alt+Enter.
void ToggleFullScreen();
void SetShowStackLevels(bool on);
// At start: the window as the player left it.
void ApplyStored();

}  // namespace PlayerOptions
