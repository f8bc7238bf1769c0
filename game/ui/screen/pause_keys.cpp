#include "game/ui/screen/pause_keys.h"

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/screen/game_ui.h"

using engine::Input;
using engine::KeyCode;

void PauseKeys::Update() {
    GameUI* ui = GetComponent<GameUI>();
    const bool away = !engine::Application::hasFocus() || engine::Application::minimised();
    const bool leaving = away && !away_;
    away_ = away;
    if (!ui || !ui->InBattle()) return;
    // Only a running fight: over the level's end or any other dialog there is nothing to hold.
    if (leaving && !Dialogs::Dialog::HasDialogShowing()) Dialogs::PauseDialog::ShowDialog(true);
    if (Input::GetKeyDown(KeyCode::P)) Dialogs::PauseDialog::Toggle(true);
}
