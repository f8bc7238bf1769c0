#pragma once

#include "engine/core/component.h"

// P pauses a battle, and resumes it while the pause is the top dialog (Escape is the back key, which the
// dialogs and the game screen answer; Space, which also presses the focused button of a dialog, is
// KeyNavigation's).
class PauseKeys : public engine::Component {
protected:
    void Update() override;
    unsigned FrameHooks() const override { return engine::FrameHook::Update; }
};
