#pragma once

#include "engine/core/component.h"

// The component of the launcher scene: binds the native host as soon as it exists, then waits for the
// game's data before the main scene is entered.
class LauncherController : public engine::Component {
protected:
    void Awake() override;
};
