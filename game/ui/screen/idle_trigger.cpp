#include "game/ui/screen/idle_trigger.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/flow_navigation.h"

void IdleTrigger::OnEnable() {
    quiet_ = 0;
    fired_ = false;
}

void IdleTrigger::Update() {
    if (fired_) return;
    // A dialog on screen, a touch or a drag in progress: the player is here.
    if (!engine::Input::pointerEvents().empty() || engine::Input::GetMouseButton() ||
        engine::Input::backPressed() || Dialogs::Dialog::HasDialogShowing()) {
        quiet_ = 0;
        return;
    }
    quiet_ += engine::Time::unscaledDeltaTime();
    if (quiet_ < IdleDelay) return;
    fired_ = true;
    FlowNavigation::RequestIdle();
}
