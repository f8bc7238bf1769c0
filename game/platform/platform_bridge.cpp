/*
 * Creates the host API on first use and destroys it at a process-state reset, so references must
 * not outlive one.
 */
#include "game/platform/platform_bridge.h"

#include <memory>

#include "engine/core/process_state.h"
#include "game/platform/android_api.h"

IPlatformAPI& PlatformBridge::Instance() {
    static std::unique_ptr<IPlatformAPI> instance;
    if (!instance) {
        instance = std::make_unique<AndroidAPI>();
        engine::ProcessState::OnReset([] { instance.reset(); });
    }
    return *instance;
}
