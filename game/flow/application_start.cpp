/*
 * Turns the engine's log off at Awake unless SetKeepLogging(true) came first.
 */
#include "game/flow/application_start.h"

#include "engine/core/log.h"

namespace {
bool keepLogging = false;
}

void ApplicationStart::SetKeepLogging(bool keep) { keepLogging = keep; }

void ApplicationStart::Awake() {
    if (!keepLogging) engine::Log::SetEnabled(false);
}
