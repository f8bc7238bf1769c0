/*
 * Turns changes of activity into hook calls and keeps the engine's frame lists in step with them.
 * Apply carries a state down the object tree, and UpdateEnabledState moves one component in or out
 * of the lists and calls OnEnable or OnDisable. Destroying runs the disable path first, then
 * OnDestroy, then frees the memory. A hook may destroy the very object it runs on, so the callers
 * that go on afterwards hold a Ref and test it.
 */
#include "engine/core/lifecycle.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/error_log.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

void Lifecycle::Call(Component& component, void (Component::*hook)()) {
    try {
        (component.*hook)();
    } catch (...) {
        ReportHookException(component);
    }
}

// Must be called from inside a catch block: the bare throw raises the current exception again to
// find its type, and with none in flight it would end the program.
void Lifecycle::ReportHookException(Component& component) {
    try {
        throw;
    } catch (const std::exception& e) {
        ErrorLog::Caught(std::string("exception in ") + typeid(component).name() + " on '" + component.name() + "': " + e.what());
    } catch (...) {
        ErrorLog::Caught(std::string("unknown exception in ") + typeid(component).name() + " on '" + component.name() + "'");
    }
}

// A root is active only while its scene is marked loaded, so objects placed in a scene before that
// run no hooks yet. With neither parent nor scene the answer is false.
bool Lifecycle::ParentActive(const GameObject& object) {
    if (object.parent_) return object.parent_->activeInHierarchy_;
    return object.scene_ && object.scene_->loaded_;
}

void Lifecycle::Refresh(GameObject& object) { Apply(object, ParentActive(object)); }

// An unchanged state ends the walk, since the children's state depends on it. When a parent is
// switched off, a child that was already off is skipped with its whole subtree.
void Lifecycle::Apply(GameObject& object, bool parentActive) {
    const bool active = object.activeSelf_ && parentActive;
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    Ref<GameObject> alive(&object);
    // Hooks may add, remove or deactivate anything; walk by index and stop when this object changed again.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (active) {
            if (!c.awoken_ && c.IsBehaviour()) {
                // Set before the call, so a hook that switches the object off and on again does
                // not cause a second Awake.
                c.awoken_ = true;
                Call(c, &Component::Awake);
                if (!alive || !object.activeInHierarchy_) return;
            }
        } else if (c.routineCount_ > 0) {
            // Deactivating an object stops its routines. Disabling just the component goes through
            // UpdateEnabledState alone, which leaves them running.
            Engine::Current().routines().StopAll(c);
        }
        UpdateEnabledState(c);
        // If a hook flipped the state, the nested Apply has already handled the components and
        // children, and going on would undo its work.
        if (!alive || object.activeInHierarchy_ != active) return;
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        // Passes the state as it is now rather than `active`, because a hook in an earlier child
        // may have changed this object.
        Apply(*object.children_[i], object.activeInHierarchy_);
        if (!alive) return;
    }
}

// Does nothing unless the combined state changed, so OnEnable and OnDisable alternate. The new
// state is stored before the hook runs, so a hook that toggles the component again is compared
// with the right value.
void Lifecycle::UpdateEnabledState(Component& c) {
    const bool should = c.IsBehaviour() && c.enabled_ && c.gameObject_->activeInHierarchy_;
    if (should == c.inEnabledState_) return;
    c.inEnabledState_ = should;
    Engine& engine = Engine::Current();
    if (should) {
        const unsigned hooks = c.FrameHooks();
        const unsigned bits[3] = {FrameHook::FixedUpdate, FrameHook::Update, FrameHook::LateUpdate};
        for (int list = 0; list < 3; ++list) {
            if (!(hooks & bits[list])) continue;
            c.behaviourSlot_[list] = static_cast<int>(engine.behaviours_[list].size());
            engine.behaviours_[list].push_back(&c);
        }
        // startQueued_ stays set while the entry waits, so switching off and on before RunStarts
        // does not queue it twice. A component with no frame hooks is not queued at all.
        if (hooks != FrameHook::None && !c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            engine.pendingStarts_.emplace_back(&c);
        }
        Call(c, &Component::OnEnable);
    } else {
        for (int list = 0; list < 3; ++list) {
            if (c.behaviourSlot_[list] < 0) continue;
            // The slot is emptied rather than erased because a pass may be walking this list, and
            // erasing would shift the slots recorded by later components.
            engine.behaviours_[list][static_cast<std::size_t>(c.behaviourSlot_[list])] = nullptr;
            engine.behaviourHoles_[list] = true;
            c.behaviourSlot_[list] = -1;
        }
        Call(c, &Component::OnDisable);
    }
}

// On an inactive object nothing runs now; Apply calls Awake at the first activation. If Awake
// itself deactivates the object, the update below sees that and OnEnable is not called.
void Lifecycle::ComponentAdded(Component& c) {
    if (!c.gameObject_->activeInHierarchy_) return;
    if (c.IsBehaviour()) {
        c.awoken_ = true;
        Ref<Component> alive(&c);
        Call(c, &Component::Awake);
        if (!alive) return;
    }
    UpdateEnabledState(c);
}

void Lifecycle::EnabledChanged(Component& c) { UpdateEnabledState(c); }

void Lifecycle::RunDisable(GameObject& object) {
    // As if the object were deactivated, without touching its own switch.
    Apply(object, false);
}

// Runs parents before children. A component that has not had Awake gets no OnDestroy.
void Lifecycle::RunDestroyHooks(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.routineCount_ > 0) Engine::Current().routines().StopAll(c);
        if (c.awoken_) {
            c.awoken_ = false;  // OnDestroy runs once
            Call(c, &Component::OnDestroy);
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) RunDestroyHooks(*object.children_[i]);
}

void Lifecycle::Detach(GameObject& object) {
    std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
    if (object.parent_) {
        owner = &object.parent_->children_;
    } else if (object.scene_) {
        owner = &object.scene_->roots_;
    }
    if (!owner) return;
    auto it = std::find_if(owner->begin(), owner->end(), [&](const auto& p) { return p.get() == &object; });
    if (it == owner->end()) return;
    // Taken out of the list before it is freed, so the destructors run when the owner's list no
    // longer holds the object.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    owner->erase(it);
    doomed.reset();
}

// The whole subtree is disabled before the first OnDestroy, so those hooks find their neighbours
// disabled but still in memory.
void Lifecycle::DestroyNow(GameObject& object) {
    Ref<GameObject> alive(&object);
    object.destroyPending_ = true;
    RunDisable(object);
    if (!alive) return;
    RunDestroyHooks(object);
    if (!alive) return;
    Detach(object);
}

void Lifecycle::DestroyNow(Component& c) {
    if (!c.IsBehaviour() && dynamic_cast<Transform*>(&c)) {
        Log::Error("a transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    Ref<Component> alive(&c);
    c.destroyPending_ = true;
    // Clearing the switch makes the update below take the disable path and keeps a later refresh
    // from enabling the component again.
    c.enabled_ = false;
    UpdateEnabledState(c);
    if (!alive) return;
    if (c.routineCount_ > 0) Engine::Current().routines().StopAll(c);
    if (c.awoken_) {
        c.awoken_ = false;
        Call(c, &Component::OnDestroy);
        if (!alive) return;
    }
    auto& list = c.gameObject_->components_;
    // Searched for only now, as the hooks above may have added or removed components and shifted
    // its position.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

}  // namespace engine
