#pragma once

#include "game/platform/iplatform_api.h"

// Holds the one bridge instance (an AndroidAPI) for the process. Game code reaches it as
// `Core::Reg::PlatformAPI()`; the platform folder itself uses this holder, which sits below the registry.
class PlatformBridge {
public:
    static IPlatformAPI& Instance();
};
