#pragma once

#include "engine/core/component.h"

// P pauses a battle, and resumes it while the pause is the top dialog (Escape is the back key, which the
// dialogs and the game screen answer; Space, which also presses the focused button of a dialog, is
// KeyNavigation's). A battle also pauses when the window loses the focus or is minimised, so the player
// comes back to the pause rather than to a lost fight; it stays paused until the player resumes.
class PauseKeys : public engine::Component {
protected:
    void Update() override;
    unsigned FrameHooks() const override { return engine::FrameHook::Update; }

private:
    bool away_ = false;
};
