/*
 * Delays work by wrapping it in a coroutine that first waits and then runs it. The scheduling
 * methods choose the kind of wait and pass the routine to StartOn, which starts it on the owner
 * component. Score counts use the same path, but their routine loops until the updater is
 * complete.
 */
#include "game/foundation/drovane/timer.h"

#include "engine/core/log.h"

namespace Drovane {

engine::RoutineHandle Timer::StartOn(engine::Component* owner, engine::Routine routine) {
    // Without an owner the routine is discarded, so its task never runs and the caller gets an
    // empty handle.
    if (!owner) {
        engine::Log::Error("a timer task needs an owner component");
        return {};
    }
    return owner->StartCoroutine(std::move(routine));
}

// The task is taken by value so that the coroutine owns it while suspended, after the scheduling
// call has returned.
engine::Routine Timer::DoTask(Task task, float delay) {
    co_await engine::Wait::Seconds(delay);
    // Calling an empty std::function would throw, so an empty task just ends the routine.
    if (task) task();
}

engine::Routine Timer::DoTaskRealtime(Task task, float delay) {
    co_await engine::Wait::Realtime(delay);
    if (task) task();
}

engine::Routine Timer::DoTaskEndOfFrame(Task task) {
    co_await engine::Wait::EndOfFrame();
    if (task) task();
}

engine::Routine Timer::DoUpdate(std::shared_ptr<IUpdater> updater) {
    // Completion is tested before waiting. If Complete is called during the wait, one more Update
    // follows, which ScoreUpdater ignores.
    while (!updater->IsCompleted()) {
        co_await engine::Wait::EndOfFrame();
        updater->Update();
    }
}

engine::RoutineHandle Timer::Schedule(float delay, Task task, engine::Component* owner) {
    return StartOn(owner, DoTask(std::move(task), delay));
}

engine::RoutineHandle Timer::Schedule(engine::Component* owner, float delay, Task task) {
    return Schedule(delay, std::move(task), owner);
}

void Timer::ScheduleRealtime(float delay, Task task, engine::Component* owner) {
    StartOn(owner, DoTaskRealtime(std::move(task), delay));
}

void Timer::ScheduleEndOfFrame(Task task, engine::Component* owner) { StartOn(owner, DoTaskEndOfFrame(std::move(task))); }

engine::RoutineHandle Timer::ScheduleEndOfFrame(engine::Component* owner, Task task) {
    return StartOn(owner, DoTaskEndOfFrame(std::move(task)));
}

std::shared_ptr<ScoreUpdater> Timer::ScheduleScoreUpdater(int from, int to, std::function<void(int)> onProgress,
                                                          std::function<void(int)> onComplete, engine::Component* owner) {
    // Shared between the routine and the caller, so the caller can read the count or complete it
    // early, and either may outlive the other.
    auto updater = std::make_shared<ScoreUpdater>(from, to, std::move(onProgress), std::move(onComplete));
    StartOn(owner, DoUpdate(updater));
    return updater;
}

}  // namespace Drovane
