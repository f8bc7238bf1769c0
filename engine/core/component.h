#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;

// The per-frame hooks, as bits of Component::FrameHooks.
namespace FrameHook {
inline constexpr unsigned None = 0, Start = 1, FixedUpdate = 2, Update = 4, LateUpdate = 8;
inline constexpr unsigned All = Start | FixedUpdate | Update | LateUpdate;
}  // namespace FrameHook

// A piece of behaviour attached to a game object. The engine calls the hooks below:
// Awake once when the component first exists on an active object, OnEnable each time it becomes active
// and enabled, Start once before its first Update, then Update/FixedUpdate/LateUpdate every frame while
// active and enabled, OnDisable when it stops being so, OnDestroy when it is destroyed (if it was awake).
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    const std::string& name() const override;
    void SetName(std::string name) override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return inEnabledState_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a frame routine owned by this component: it runs at once up to its first wait, and dies when
    // this component is destroyed or its game object is deactivated (disabling the component alone does not
    // stop it).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Messages sent by name (the native host's answers, for one): components declare the method names
    // they accept and handle them here. Returns false for a name the component does not know.
    virtual bool ReceiveMessage(const std::string& method, const std::string& argument) { return false; }

    // Asks the processor for the first lines of this object (the engine's part and the fields after it):
    // for a walk over many components, a few ahead of the one it is at, so that their misses overlap.
    void Prefetch() const {
        const char* at = reinterpret_cast<const char*>(this);
        __builtin_prefetch(at);
        __builtin_prefetch(at + 64);
        __builtin_prefetch(at + 128);
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // False for components that never receive the life-cycle hooks (the transform).
    virtual bool IsBehaviour() const { return true; }
    // The per-frame hooks the component overrides (FrameHook bits), so that each pass calls only the
    // components that do something in it. Every component gets Awake, OnEnable, OnDisable and OnDestroy;
    // Start comes to those that declare any frame hook. Renderers, colliders, animators and data holders
    // declare none.
    virtual unsigned FrameHooks() const { return FrameHook::All; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;
    friend class RoutineScheduler;
    GameObject* gameObject_ = nullptr;
    // The object's transform, kept here too: game code reads it many times a frame, and going through the
    // game object costs a cache line more each time.
    Transform* transform_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool inEnabledState_ = false;
    bool destroyPending_ = false;
    bool startQueued_ = false;
    int behaviourSlot_[3] = {-1, -1, -1};  // in the engine's FixedUpdate, Update and LateUpdate lists
    int routineCount_ = 0;
};

}  // namespace engine

// Game objects and components are used together; the templates above are defined there.
#include "engine/core/game_object.h"
