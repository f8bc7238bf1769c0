/*
 * Writes each option to the store and then pushes it to whatever must change at once, such as the
 * window, the text scale or the particle density. Options read at the time of use are only stored.
 * ApplyStored pushes the engine-wide ones at start without writing anything.
 */
#include "game/ui/player_options.h"

#include <algorithm>
#include <iterator>

#include "engine/core/application.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "game/audio/audio_controller.h"
#include "game/board/stack_level_badge.h"
#include "game/state/prefs/game_options.h"

namespace PlayerOptions {

void SetMusic(bool on) {
    GameOptions::Instance()->SetIsMusicOn(on);
    // With no audio controller alive, the option is only stored.
    if (AudioController* audio = AudioController::InstanceIfAlive()) audio->ApplyMusicOption();
}

void SetSoundEffects(bool on) { GameOptions::Instance()->SetIsSoundEffectsOn(on); }

void SetFullScreen(bool on) {
    GameOptions::Instance()->SetIsFullScreen(on);
    engine::Screen::SetFullScreen(on);
}

// Flips the stored option, not the window's actual state.
void ToggleFullScreen() { SetFullScreen(!GameOptions::Instance()->IsFullScreen()); }

void SetShowStackLevels(bool on) {
    GameOptions::Instance()->SetIsShowStackLevels(on);
    Game::StackLevelBadge::RefreshAll();
}

void SetTextSize(int percent) {
    GameOptions::Instance()->SetTextSizePercent(percent);
    // Read back from the store, so the scale follows the value it holds rather than the argument;
    // 125 gives 1.25.
    engine::Text::SetSizeScale(static_cast<float>(GameOptions::Instance()->TextSizePercent()) / 100.0f);
}

void NextTextSize() {
    const int now = GameOptions::Instance()->TextSizePercent();
    const auto& sizes = GameOptions::TextSizes;
    const auto* at = std::find(std::begin(sizes), std::end(sizes), now);
    // The last size wraps to the first, and a stored size that is not in the list also goes to the
    // first. The end test must come first, since stepping past the end is not allowed.
    SetTextSize(at == std::end(sizes) || at + 1 == std::end(sizes) ? sizes[0] : *(at + 1));
}

namespace {
// Reduced motion keeps a little over a third of the particles: enough to see that something happened.
constexpr float ReducedParticleDensity = 0.35f;

// Shared by the setter and the start, so both use the same density; 1.0 restores the full amount.
void ApplyMotion() {
    engine::ParticleSystem::SetDensity(GameOptions::Instance()->IsReducedMotion() ? ReducedParticleDensity : 1.0f);
}
}  // namespace

// Entrances, pulses and coin flights read it as they start; the particles follow at once.
void SetReducedMotion(bool on) {
    GameOptions::Instance()->SetIsReducedMotion(on);
    ApplyMotion();
}

// Bars and the mergeable marks read it each time they show.
void SetColourAid(bool on) { GameOptions::Instance()->SetIsColourAid(on); }

void SetFrameCap(bool on) {
    GameOptions::Instance()->SetIsFrameCap(on);
    // FrameRate reads the stored cap, so the store must be written first.
    engine::Application::SetTargetFrameRate(FrameRate());
}

int FrameRate() { return GameOptions::Instance()->IsFrameCap() ? 30 : 60; }

void ApplyStored() {
    GameOptions* options = GameOptions::Instance();
    engine::Screen::SetFullScreen(options->IsFullScreen());
    engine::Text::SetSizeScale(static_cast<float>(options->TextSizePercent()) / 100.0f);
    engine::Application::SetTargetFrameRate(FrameRate());
    ApplyMotion();
}

}  // namespace PlayerOptions
