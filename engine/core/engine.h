#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class RoutineScheduler;

// A per-engine subsystem made on first use (a tween manager, an animator driver): it usually registers its
// systems in its constructor and is destroyed with the engine, after the scenes.
class EngineService {
public:
    virtual ~EngineService() = default;
};
class Scene;
class SceneManagerState;

// Places in the frame where the engine's subsystems (input, physics, animation, tweens, drawing, host
// messages) plug in. The frame runs in this order:
//   FrameStart → Input → fixed steps (FixedUpdate, then FixedStep systems) → Start of new components →
//   Update → routines resumed after a frame or a wait → Animation → Tweens → LateUpdate → Late → Draw →
//   end-of-frame routines → deferred destroys → FrameEnd → a pending scene load.
// Late systems present what the frame has moved (poses, bars), walking their own arrays where a LateUpdate
// per component would bring each component's object into the cache.
enum class EnginePhase { FrameStart, Input, FixedStep, Animation, Tweens, Late, Draw, FrameEnd };

// The frame loop and the world it drives. One engine is current at a time; creating it starts an empty
// world, destroying it destroys every scene (running their disable and destroy hooks).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    // Which engine of this process this is, from 1; never reused, unlike the engine's address.
    std::uint64_t serial() const { return serial_; }
    static bool HasCurrent() { return current_ != nullptr; }
    // The running engine, or null; for the clocks, which are read many times a frame.
    static Engine* CurrentOrNull() { return current_; }

    // Runs one frame of `realSeconds` (clamped to the maximum delta for the game clocks).
    void Step(double realSeconds);

    // Registers a subsystem call at a phase of every frame; systems of one phase run in registration order.
    int AddSystem(EnginePhase phase, std::function<void()> call);
    void RemoveSystem(int id);

    // Hooks run by Boot right after the first scene has loaded (the start-up template is instantiated by one,
    // into that scene).
    static void AddStartupHook(std::function<void()> hook);
    // Loads the first scene, then runs the start-up hooks.
    void Boot(const std::string& firstScene);

    template <class T>
    T& Service() {
        static_assert(std::is_base_of_v<EngineService, T>);
        const std::type_index key(typeid(T));
        for (auto& [type, service] : services_)
            if (type == key) return static_cast<T&>(*service);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        services_.emplace_back(key, std::move(made));
        return ref;
    }

    RoutineScheduler& routines() { return *routines_; }
    TimeState& time() { return time_; }
    SceneManagerState& scenes() { return *scenes_; }

    // Destroys at the end of the frame (after `delay` scaled seconds, if given).
    void QueueDestroy(Object& object, float delay);
    void DestroyPendingNow();

private:
    friend class Lifecycle;
    void RunSystems(EnginePhase phase);
    template <void (Component::*Hook)()>
    void RunBehaviours(int list);
    void RunStarts();
    void CompactBehaviours();

    struct System {
        int id;
        EnginePhase phase;
        std::function<void()> call;
        bool removed = false;
    };
    static inline Engine* current_ = nullptr;
    static inline std::uint64_t made_ = 0;
    std::uint64_t serial_ = ++made_;
    TimeState time_;
    // Owned one by one, so that a system registered or removed while another runs (a subsystem starting on
    // first use inside an animation event) never moves or frees the call that is running.
    std::vector<std::unique_ptr<System>> systems_;
    int runningSystems_ = 0;
    int nextSystemId_ = 1;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManagerState> scenes_;
    // Active and enabled components that use FixedUpdate, Update and LateUpdate (see FrameHook); null slots
    // are compacted between passes.
    std::vector<Component*> behaviours_[3];
    int iteratingBehaviours_ = 0;
    bool behaviourHoles_[3] = {false, false, false};
    std::vector<Ref<Component>> pendingStarts_;
    struct PendingDestroy {
        Ref<Object> object;
        double at;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> destroyBatch_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services_;
};

// Destroys a game object (with its children) or a component at the end of the frame.
void Destroy(Object* object, float delay = 0);
inline void Destroy(Object& object, float delay = 0) { Destroy(&object, delay); }
// Destroys at once; for tools and tests.
void DestroyImmediate(Object* object);

}  // namespace engine
