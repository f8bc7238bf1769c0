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
// 100, 125 or 150: every text of every screen and dialog at that size from the next frame on.
void SetTextSize(int percent);
// The next of the offered text sizes, round to the first.
void NextTextSize();
void SetReducedMotion(bool on);
void SetColourAid(bool on);
void SetFrameCap(bool on);
// The frame rate the window loop aims for under the stored cap.
int FrameRate();
// At start: the window as the player left it.
void ApplyStored();

}  // namespace PlayerOptions
