/*
 * Runs coroutines in step with the frame loop. Start makes a heap record and runs the body to its
 * first wait; a wait stores its condition and the innermost coroutine in that record, and
 * ResumeFrame or ResumeEndOfFrame later resumes it from there. An awaited routine shares its
 * parent's record and hands control back when it ends. Kill destroys the frames but leaves the
 * record marked dead, so pointers held during a pass stay good until Sweep, which must run outside
 * both passes.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/error_log.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::done() const { return !handle_ || handle_.done(); }

void RoutineWaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineRoot* root = h.promise().root;
    root->kind = kind;
    root->amount = seconds;
    root->elapsed = 0;
    root->until = std::move(predicate);
    // ResumeFrame skips a root whose waitFrame is the current frame, so a wait begun in frame 10
    // is first tested in frame 11.
    root->waitFrame = Time::frameCount();
    root->leaf = h;
}

std::coroutine_handle<> RoutineChildAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> parent) {
    auto& promise = child.handle_.promise();
    // The whole chain shares one root, so a wait in the child replaces the root's leaf and the
    // scheduler resumes the child directly, not the parent.
    promise.root = parent.promise().root;
    promise.continuation = parent;
    return child.handle_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // After a failure no parent is resumed: the root counts as done, control returns to Resume,
    // and Kill then destroys the waiting parents.
    if (p.continuation && p.root && !p.root->failed) return p.continuation;
    if (p.root) p.root->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (root) root->failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        ErrorLog::Caught(std::string("exception in a frame routine: ") + e.what());
    } catch (...) {
        ErrorLog::Caught("unknown exception in a frame routine");
    }
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    for (auto& root : roots_) root->routine = Routine{};
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("a routine cannot start on '" + owner.name() + "': its game object is inactive");
        return {};
    }
    auto record = std::make_unique<RoutineRoot>();
    RoutineRoot& root = *record;
    root.id = nextId_++;
    root.owner = Ref<Component>(&owner);
    root.routine = std::move(routine);
    root.routine.handle_.promise().root = &root;
    root.leaf = root.routine.handle_;
    roots_.push_back(std::move(record));
    ++owner.routineCount_;
    const RoutineHandle handle{root.id};
    // The body runs up to its first wait inside this call, so the record is listed and counted
    // first. A body without waits is already dead when the handle is returned.
    Resume(root);
    return handle;
}

void RoutineScheduler::Resume(RoutineRoot& root) {
    root.running = true;
    root.kind = WaitKind::None;
    std::coroutine_handle<> leaf = root.leaf;
    leaf.resume();
    root.running = false;
    if (root.done || root.stopRequested) Kill(root);
}

void RoutineScheduler::Kill(RoutineRoot& root) {
    if (root.dead) return;
    // A routine may stop itself, and a frame cannot be destroyed while it executes; Resume repeats
    // the kill once control has come back.
    if (root.running) {
        root.stopRequested = true;
        return;
    }
    // Set before the frames go, so a destructor in them that stops this routine again returns at
    // once and the owner's count drops once.
    root.dead = true;
    needsSweep_ = true;
    if (Component* owner = root.owner.get()) --owner->routineCount_;
    root.until = nullptr;
    root.routine = Routine{};  // destroys every coroutine frame of the chain
}

void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
    for (auto& root : roots_)
        if (root->id == handle.id && root->owner.get() == &owner) Kill(*root);
}

void RoutineScheduler::StopAll(Component& owner) {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        RoutineRoot& root = *roots_[i];
        if (!root.dead && root.owner.get() == &owner) Kill(root);
    }
}

void RoutineScheduler::ResumeFrame() {
    const std::int64_t frame = Time::frameCount();
    batch_.clear();
    for (auto& root : roots_) {
        if (root->dead || root->running || root->waitFrame >= frame) continue;
        switch (root->kind) {
            case WaitKind::Seconds:
            case WaitKind::Realtime:
            case WaitKind::NextFrame:
            case WaitKind::Until: batch_.push_back(root.get()); break;
            default: break;
        }
    }
    // Waits measured in floating-point seconds end within a microsecond of their time, so that 60 frames of
    // 1/60 s end a one-second wait.
    constexpr double kTolerance = 1e-6;
    // Resumed routines may start others, which grows roots_, so the walk uses the gathered list. A
    // routine stopped by an earlier one in the batch is skipped.
    for (RoutineRoot* root : batch_) {
        if (root->dead || root->stopRequested) continue;
        bool ready = false;
        switch (root->kind) {
            case WaitKind::Seconds:
                root->elapsed += Time::deltaTime();
                // With steps of 0.2 s a wait of 0.5 s ends on the third, at 0.6. The test against
                // 0 keeps even a zero-length wait from ending while scaled time stands still.
                ready = root->elapsed > 0 && root->elapsed >= root->amount - kTolerance;
                break;
            case WaitKind::Realtime:
                root->elapsed += Time::unscaledDeltaTime();
                ready = root->elapsed >= root->amount - kTolerance;
                break;
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::Until:
                try {
                    ready = root->until();
                } catch (const std::exception& e) {
                    ErrorLog::Caught(std::string("exception in a routine's wait condition: ") + e.what());
                    Kill(*root);
                    continue;
                }
                break;
            default: break;
        }
        if (ready) Resume(*root);
    }
    batch_.clear();
}

// There is no waitFrame test, so a wait begun earlier in this frame ends in it. A routine that
// waits for the end of the frame again when resumed is left for the next call.
void RoutineScheduler::ResumeEndOfFrame() {
    batch_.clear();
    for (auto& root : roots_)
        if (!root->dead && !root->running && root->kind == WaitKind::EndOfFrame) batch_.push_back(root.get());
    for (RoutineRoot* root : batch_)
        if (!root->dead && !root->stopRequested && root->kind == WaitKind::EndOfFrame) Resume(*root);
    batch_.clear();
}

void RoutineScheduler::Sweep() {
    if (!needsSweep_) return;
    needsSweep_ = false;
    std::erase_if(roots_, [](const std::unique_ptr<RoutineRoot>& r) { return r->dead; });
}

std::size_t RoutineScheduler::liveCount() const {
    std::size_t n = 0;
    for (const auto& r : roots_) n += r->dead ? 0 : 1;
    return n;
}

}  // namespace engine
