#pragma once

#include "game/core/mono_singleton.h"

// Lives on the start-up template. When it is created it switches the engine's logger off, so the released
// game writes nothing; a developer keeps the log with --verbose.
class ApplicationStart : public Core::MonoSingleton<ApplicationStart> {
public:
    static void SetKeepLogging(bool keep);

protected:
    void Awake() override;
};
