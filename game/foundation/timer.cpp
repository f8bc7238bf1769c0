/*
 * Runs a task after a number of frames as a coroutine on the owner component; without an owner it
 * logs an error and drops the task.
 */
#include "game/foundation/timer.h"

#include "engine/core/log.h"

engine::Routine Timer::DoTaskFrames(int count, Task task) {
    for (int i = 0; i < count; ++i) co_await engine::Wait::NextFrame();
    if (task) task();
}

void Timer::ScheduleFrames(int count, Task task, engine::Component* owner) {
    if (!owner) {
        engine::Log::Error("a timer task needs an owner component");
        return;
    }
    owner->StartCoroutine(DoTaskFrames(count, std::move(task)));
}
