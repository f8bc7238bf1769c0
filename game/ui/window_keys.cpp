#include "game/ui/window_keys.h"

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "game/ui/player_options.h"

using engine::Input;
using engine::KeyCode;

namespace {
bool FullScreenPressed() {
    const bool alt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    // Alt may already be held, but F11 or Return must go down in this frame.
    return Input::GetKeyDown(KeyCode::F11) || (alt && Input::GetKeyDown(KeyCode::Return));
}
}  // namespace

void WindowKeys::Awake() { PlayerOptions::ApplyStored(); }

void WindowKeys::Update() {
    if (FullScreenPressed()) PlayerOptions::ToggleFullScreen();
    // The platform's start sets its own rate; the player's cap is kept over it.
    if (engine::Application::targetFrameRate() != PlayerOptions::FrameRate())
        engine::Application::SetTargetFrameRate(PlayerOptions::FrameRate());
}
