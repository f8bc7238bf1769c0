/*
 * Gives game code one timer to call: nearly everything is handed straight to the utility library,
 * and only the wait by frames is done here. The Schedule functions take the component that owns
 * the wait, while the Do functions take no owner and return the bare routine for the caller to
 * run.
 */
#pragma once

#include "game/foundation/drovane/timer.h"

// The application's timer: the utility library's, plus waiting a number of frames. Game code uses this one.
using IUpdater = Drovane::IUpdater;
using ScoreUpdater = Drovane::ScoreUpdater;

class Timer {
public:
    using Task = Drovane::Timer::Task;

    // This is the one delayed task that hands back a handle; the real-time, end-of-frame and
    // frame-count versions return nothing to hold on to.
    static engine::RoutineHandle Schedule(float delay, Task task, engine::Component* owner) {
        return Drovane::Timer::Schedule(delay, std::move(task), owner);
    }
    static void ScheduleRealtime(float delay, Task task, engine::Component* owner) {
        Drovane::Timer::ScheduleRealtime(delay, std::move(task), owner);
    }
    static void ScheduleEndOfFrame(Task task, engine::Component* owner) {
        Drovane::Timer::ScheduleEndOfFrame(std::move(task), owner);
    }
    // After `count` frames; a count of 0 or less runs the task at once, inside this call.
    static void ScheduleFrames(int count, Task task, engine::Component* owner);
    static std::shared_ptr<ScoreUpdater> ScheduleScoreUpdater(int from, int to, std::function<void(int)> onProgress,
                                                              std::function<void(int)> onComplete,
                                                              engine::Component* owner) {
        return Drovane::Timer::ScheduleScoreUpdater(from, to, std::move(onProgress), std::move(onComplete), owner);
    }

    // The task comes before the delay here, the reverse of Schedule; DoTaskFrames keeps the count
    // first.
    static engine::Routine DoTask(Task task, float delay) { return Drovane::Timer::DoTask(std::move(task), delay); }
    static engine::Routine DoTaskRealtime(Task task, float delay) {
        return Drovane::Timer::DoTaskRealtime(std::move(task), delay);
    }
    static engine::Routine DoTaskEndOfFrame(Task task) { return Drovane::Timer::DoTaskEndOfFrame(std::move(task)); }
    static engine::Routine DoTaskFrames(int count, Task task);
    static engine::Routine DoUpdate(std::shared_ptr<IUpdater> updater) { return Drovane::Timer::DoUpdate(std::move(updater)); }
};
