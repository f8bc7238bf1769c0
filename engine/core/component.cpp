/*
 * Passes a component's requests on to its game object, the life cycle and the current engine's
 * routine scheduler.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/lifecycle.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }
// The name belongs to the game object, so this renames it for its other components too.
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the call, so that the life cycle sees the new value.
    enabled_ = enabled;
    Lifecycle::EnabledChanged(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) { return Engine::Current().routines().Start(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineHandle handle) { Engine::Current().routines().Stop(*this, handle); }
void Component::StopAllCoroutines() {
    if (routineCount_ > 0) Engine::Current().routines().StopAll(*this);
}

}  // namespace engine
