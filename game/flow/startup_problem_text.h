#pragma once

#include <string>

#include "game/config/db/startup_failure.h"

// What the player reads when a start stops before the home screen: the reason, then what can be done about
// it, in the launcher's window or on standard error for a run without a window.
std::string StartupProblemText(StartupFailure failure, const std::string& reason, bool inWindow);
// What follows it when the player can take something else than a new game; empty when there is nothing.
std::string FallbackText(SaveFallback fallback, bool inWindow);
