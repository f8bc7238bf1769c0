/*
 * Stores an option first and only then tells the running game, since ApplyMusicOption and
 * RefreshAll are handed no value of their own.
 */
#include "game/ui/player_options.h"

#include "engine/render/screen.h"
#include "game/audio/audio_controller.h"
#include "game/board/stack_level_badge.h"
#include "game/state/prefs/game_options.h"

namespace PlayerOptions {

void SetMusic(bool on) {
    GameOptions::Instance()->SetIsMusicOn(on);
    // With no controller alive, only the stored option changes.
    if (AudioController* audio = AudioController::InstanceIfAlive()) audio->ApplyMusicOption();
}

void SetSoundEffects(bool on) { GameOptions::Instance()->SetIsSoundEffectsOn(on); }

void SetFullScreen(bool on) {
    GameOptions::Instance()->SetIsFullScreen(on);
    engine::Screen::SetFullScreen(on);
}

// Flips the stored option, not what the window happens to show.
void ToggleFullScreen() { SetFullScreen(!GameOptions::Instance()->IsFullScreen()); }

void SetShowStackLevels(bool on) {
    GameOptions::Instance()->SetIsShowStackLevels(on);
    Game::StackLevelBadge::RefreshAll();
}

void ApplyStored() { engine::Screen::SetFullScreen(GameOptions::Instance()->IsFullScreen()); }

}  // namespace PlayerOptions
