#include "game/flow/launcher_controller.h"

#include "game/core/reg.h"

void LauncherController::Awake() { Core::Reg::PlatformAPI().Initialize(); }
