#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

// One started routine: its outermost coroutine, its owner, and what its innermost coroutine waits for.
struct RoutineRoot {
    std::uint64_t id = 0;
    Routine routine;
    Ref<Component> owner;
    WaitKind kind = WaitKind::None;
    double amount = 0;
    double elapsed = 0;
    std::function<bool()> until;
    std::int64_t waitFrame = 0;
    std::coroutine_handle<> leaf;
    bool running = false;
    bool done = false;
    bool failed = false;
    bool stopRequested = false;
    bool dead = false;
};

// Resumes routines at their places in the frame. Internal to the engine; game code uses Component.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(Component& owner, RoutineHandle handle);
    void StopAll(Component& owner);

    void ResumeFrame();
    void ResumeEndOfFrame();
    // Frees the records of finished and stopped routines.
    void Sweep();
    std::size_t liveCount() const;

private:
    void Resume(RoutineRoot& root);
    void Kill(RoutineRoot& root);

    std::vector<std::unique_ptr<RoutineRoot>> roots_;
    std::vector<RoutineRoot*> batch_;
    std::uint64_t nextId_ = 1;
    bool needsSweep_ = false;
};

}  // namespace engine
