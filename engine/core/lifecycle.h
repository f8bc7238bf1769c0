#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

// The engine's rules for activation, enabling and destruction, shared by game objects, components,
// transforms and scenes. Internal to engine/core.
class Lifecycle {
public:
    // Recomputes activeInHierarchy below `object` and runs the hooks of everything whose state changed.
    static void Refresh(GameObject& object);
    static void ComponentAdded(Component& component);
    static void EnabledChanged(Component& component);
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
    // Calls a hook, logging (not propagating) what it throws, so that one faulty component cannot stop a frame.
    static void Call(Component& component, void (Component::*hook)());
    // Logs the exception being handled as Call does, for a hook of `component`; only inside a catch block.
    static void ReportHookException(Component& component);

private:
    static bool ParentActive(const GameObject& object);
    static void Apply(GameObject& object, bool parentActive);
    static void UpdateEnabledState(Component& component);
    static void RunDisable(GameObject& object);
    static void RunDestroyHooks(GameObject& object);
    static void Detach(GameObject& object);
};

}  // namespace engine
