#include "game/ui/screen/pause_keys.h"

#include "engine/input/input.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/screen/game_ui.h"

using engine::Input;
using engine::KeyCode;

void PauseKeys::Update() {
    if (!Input::GetKeyDown(KeyCode::P)) return;
    GameUI* ui = GetComponent<GameUI>();
    if (ui && ui->InBattle()) Dialogs::PauseDialog::Toggle(true);
}
