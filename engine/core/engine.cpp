/*
 * Runs the frame: Step advances the clocks, then calls systems, component hooks, routines and
 * deferred destroys in a fixed order. Systems and component lists may change while they are being
 * walked, so removals only leave marks or null slots, and counters of running walks hold back the
 * clean-up until the outermost walk ends. Starts and destroys are queued and taken at their own
 * points of the frame. An engine must exist before code here can reach it through Current, which
 * throws otherwise.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/error_log.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager_state.h"

namespace engine {
namespace {

// A local static is built on first call, so hooks can be added during static initialisation,
// whatever order the source files are initialised in.
std::vector<std::function<void()>>& StartupHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

Engine::Engine() : routines_(std::make_unique<RoutineScheduler>()) {
    if (current_) throw std::logic_error("only one engine may run at a time");
    current_ = this;
    Time::state_ = &time_;
    scenes_ = std::make_unique<SceneManagerState>();
}

Engine::~Engine() {
    // Quitting destroys everything with its hooks, as a scene unload does.
    scenes_->DestroyAll();
    // Takes what the destroy hooks above queued without delay. Services then go newest first, so
    // one that was made while relying on an earlier one is destroyed before it. The current engine
    // is cleared last, which lets hooks and service destructors still call Current.
    DestroyPendingNow();
    while (!services_.empty()) services_.pop_back();
    routines_.reset();
    scenes_.reset();
    current_ = nullptr;
    Time::state_ = &Time::idle_;
}

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}


int Engine::AddSystem(EnginePhase phase, std::function<void()> call) {
    int id = nextSystemId_++;
    systems_.push_back(std::make_unique<System>(System{id, phase, std::move(call)}));
    return id;
}

void Engine::RemoveSystem(int id) {
    // Inside a running pass the entry is only marked: erasing it would shift the indexes of the
    // walk and could free the call being executed.
    for (auto& s : systems_)
        if (s->id == id) s->removed = true;
    if (runningSystems_ == 0) std::erase_if(systems_, [](const auto& s) { return s->removed; });
}

// The list belongs to the process, not to an engine, so each Boot runs every hook added so far.
void Engine::AddStartupHook(std::function<void()> hook) { StartupHooks().push_back(std::move(hook)); }

void Engine::Boot(const std::string& firstScene) {
    SceneManager::LoadSceneNow(firstScene);
    for (auto& hook : StartupHooks()) hook();
}

void Engine::RunSystems(EnginePhase phase) {
    ++runningSystems_;
    // The size is read again each turn, so a system added during the pass for this same phase
    // still runs in it.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        System& s = *systems_[i];
        if (s.phase != phase || s.removed) continue;
        try {
            s.call();
        } catch (const std::exception& e) {
            ErrorLog::Caught(std::string("exception in an engine system: ") + e.what());
        }
    }
    if (--runningSystems_ == 0) std::erase_if(systems_, [](const auto& sys) { return sys->removed; });
}

template <void (Component::*Hook)()>
void Engine::RunBehaviours(int list) {
    ++iteratingBehaviours_;
    std::vector<Component*>& components = behaviours_[list];
    // One guard around the walk rather than one call through Lifecycle::Call per component (a battle has
    // hundreds): a hook that throws is logged the same way and the walk goes on after it.
    Component* running = nullptr;
    for (std::size_t i = 0; i < components.size(); ++i) {
        try {
            // The index is shared with the outer loop. If the component at 4 throws, the outer
            // increment moves to 5 and the inner loop resumes there, so the failing hook is not
            // called twice in one pass.
            for (; i < components.size(); ++i) {
                running = components[i];
                if (running && running->started_) (running->*Hook)();
            }
        } catch (...) {
            Lifecycle::ReportHookException(*running);
        }
    }
    --iteratingBehaviours_;
    CompactBehaviours();
}

// Closes the null slots while keeping the order, and rewrites each component's slot to match: with
// A, null, B, the slot of B goes from 2 to 1. It waits while any walk is running, because moving
// entries would make that walk skip some.
void Engine::CompactBehaviours() {
    if (iteratingBehaviours_ > 0) return;
    for (int list = 0; list < 3; ++list) {
        if (!behaviourHoles_[list]) continue;
        behaviourHoles_[list] = false;
        std::vector<Component*>& components = behaviours_[list];
        std::size_t out = 0;
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i];
            if (!c) continue;
            c->behaviourSlot_[list] = static_cast<int>(out);
            components[out++] = c;
        }
        components.resize(out);
    }
}

void Engine::RunStarts() {
    if (pendingStarts_.empty()) return;
    // Those queued by a Start wait for the next frame. One list, walked by index (a Start may queue more and
    // move it), keeps the room it grew to: two lists swapped each frame would each have to grow to the peak.
    const std::size_t due = pendingStarts_.size();
    for (std::size_t i = 0; i < due; ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->inEnabledState_) continue;  // re-queued when it is enabled again
        // Set before the call, so a Start that throws is not tried again, and the Update pass of
        // this same frame already includes the component.
        c->started_ = true;
        Lifecycle::Call(*c, &Component::Start);
    }
    // Drops only the entries walked above: with 5 due and 2 queued meanwhile, those 2 remain for
    // the next frame.
    pendingStarts_.erase(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<std::ptrdiff_t>(due));
}

void Engine::QueueDestroy(Object& object, float delay) {
    if (delay <= 0) {
        if (auto* go = dynamic_cast<GameObject*>(&object)) go->destroyPending_ = true;
        if (auto* c = dynamic_cast<Component*>(&object)) c->destroyPending_ = true;
    }
    // The due time is on the scaled clock: at time 10, a delay of 2 gives 12, and a time scale of
    // 0 holds it off. A negative delay counts as none.
    destroyQueue_.push_back({Ref<Object>(&object), time_.time + std::max(0.0f, delay)});
}

void Engine::DestroyPendingNow() {
    // Destroy hooks may destroy more; keep going until nothing due is left.
    for (;;) {
        destroyBatch_.clear();
        for (std::size_t i = 0; i < destroyQueue_.size();) {
            if (destroyQueue_[i].at <= time_.time) {
                destroyBatch_.push_back(std::move(destroyQueue_[i]));
                // The last entry fills the gap, so the index stays put to examine it next.
                // Destruction therefore need not follow the order of queueing.
                destroyQueue_[i] = std::move(destroyQueue_.back());
                destroyQueue_.pop_back();
            } else {
                ++i;
            }
        }
        if (destroyBatch_.empty()) break;
        for (PendingDestroy& d : destroyBatch_) DestroyImmediate(d.object.get());
    }
    destroyBatch_.clear();
}

// Only the real-time clock takes the whole step. With a maximum delta of 0.1 and a time scale of
// 0.5, a step of 0.25 adds 0.25 to realtime, 0.1 to unscaledTime and 0.05 to time.
void Engine::Step(double realSeconds) {
    TimeState& t = time_;
    realSeconds = std::max(0.0, realSeconds);
    t.frameCount++;
    t.realtime += realSeconds;
    t.unscaledDeltaTime = std::min(realSeconds, t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;

    RunSystems(EnginePhase::FrameStart);
    RunSystems(EnginePhase::Input);

    t.fixedAccumulator += t.deltaTime;
    const double frameDelta = t.deltaTime;
    // Runs as many fixed steps as fit and carries the rest over: with a fixed delta of 0.02, a
    // frame of 0.05 gives two steps and leaves 0.01. The small tolerance keeps rounding from
    // putting off a step that is just due. Hooks inside see the fixed delta as deltaTime, and the
    // frame's own value is restored after each step.
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        RunBehaviours<&Component::FixedUpdate>(0);
        RunSystems(EnginePhase::FixedStep);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }

    RunStarts();
    RunBehaviours<&Component::Update>(1);
    routines_->ResumeFrame();
    RunSystems(EnginePhase::Animation);
    RunSystems(EnginePhase::Tweens);
    RunBehaviours<&Component::LateUpdate>(2);
    RunSystems(EnginePhase::Late);
    RunSystems(EnginePhase::Draw);
    routines_->ResumeEndOfFrame();
    DestroyPendingNow();
    RunSystems(EnginePhase::FrameEnd);
    PlayerPrefs::SaveIfChanged();
    if (!scenes_->pendingLoad.empty()) {
        // The request is taken and cleared before loading, so one made during the load is kept for
        // the end of the next frame.
        std::string name = std::move(scenes_->pendingLoad);
        scenes_->pendingLoad.clear();
        SceneManager::LoadSceneNow(name);
    }
    routines_->Sweep();
}

void Destroy(Object* object, float delay) {
    if (object) Engine::Current().QueueDestroy(*object, delay);
}

// Null is ignored. An object that is neither a game object nor a component is left alive and only
// logged.
void DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        Lifecycle::DestroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        Lifecycle::DestroyNow(*c);
    } else {
        Log::Error("DestroyImmediate: '" + object->name() + "' is not a scene object; assets are released by Resources");
    }
}

}  // namespace engine
