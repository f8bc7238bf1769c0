#pragma once

#include "engine/core/component.h"

// P and Space pause a battle, and resume it while the pause is the top dialog (Escape is the back key,
// which the dialogs and the game screen answer).
class PauseKeys : public engine::Component {
protected:
    void Update() override;
    unsigned FrameHooks() const override { return engine::FrameHook::Update; }
};
