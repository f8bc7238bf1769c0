#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/foundation/drovane/score_updater.h"

namespace Drovane {

// Work for later, bound to an owner component: the task runs from the frame loop once its wait is over,
// and is dropped without notice if the owner is destroyed or its object deactivated first. A task is never
// run inside the scheduling call itself, even for a delay of 0.
class Timer {
public:
    using Task = std::function<void()>;

    // After `delay` seconds of scaled game time.
    static engine::RoutineHandle Schedule(float delay, Task task, engine::Component* owner);
    static engine::RoutineHandle Schedule(engine::Component* owner, float delay, Task task);
    // After `delay` seconds of unscaled real time.
    static void ScheduleRealtime(float delay, Task task, engine::Component* owner);
    // At the end of the current frame, after it has been drawn.
    static void ScheduleEndOfFrame(Task task, engine::Component* owner);
    static engine::RoutineHandle ScheduleEndOfFrame(engine::Component* owner, Task task);
    // Drives a new count-up from `from` to `to`, advanced at most once per frame at the end of the frame.
    static std::shared_ptr<ScoreUpdater> ScheduleScoreUpdater(int from, int to, std::function<void(int)> onProgress,
                                                              std::function<void(int)> onComplete,
                                                              engine::Component* owner);

    // The routines behind the operations, for callers that start or nest them themselves.
    static engine::Routine DoTask(Task task, float delay);
    static engine::Routine DoTaskRealtime(Task task, float delay);
    static engine::Routine DoTaskEndOfFrame(Task task);
    static engine::Routine DoUpdate(std::shared_ptr<IUpdater> updater);

protected:
    static engine::RoutineHandle StartOn(engine::Component* owner, engine::Routine routine);
};

}  // namespace Drovane
