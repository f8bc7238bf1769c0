/*
 * Advances a count by polling: a call to Update makes at most one step, and completion is reported
 * by a later call that finds the target reached. A target at or below the start therefore
 * completes on the first Update without progress.
 */
#include "game/foundation/drovane/score_updater.h"

#include "engine/core/time.h"

namespace Drovane {

ScoreUpdater::ScoreUpdater(std::int32_t from, std::int32_t to, std::function<void(std::int32_t)> progress,
                           std::function<void(std::int32_t)> complete)
    : fromValue(from),
      toValue(to),
      onProgress(std::move(progress)),
      onComplete(std::move(complete)),
      currentValue(from),
      lastTimeSinceStartup(engine::Time::realtimeSinceStartup()) {}

std::int32_t ScoreUpdater::NextStep(std::int32_t diff) {
    if (diff <= 29) return diff;
    std::int64_t n = diff;
    if (diff > 1000000) {
        // Distances of 500 and 50 (scaled to 500) both give m = 11 and a step of 30; 5000 gives m
        // = 111 and a step of 330.
        n = diff / 10;
    } else if (diff < 100) {
        n = static_cast<std::int64_t>(diff) * 10;
    }
    std::int64_t m = 1;
    while (n >= 100) {
        n /= 10;
        m = m * 10 + 1;
    }
    return static_cast<std::int32_t>((3 * m / 10) * 10);
}

void ScoreUpdater::Update() {
    if (!isUpdatingScore) return;
    if (currentValue >= toValue) {
        // Cleared before the callback, so a Complete call made inside it does nothing.
        isUpdatingScore = false;
        if (onComplete) onComplete(toValue);
        return;
    }
    if (engine::Time::realtimeSinceStartup() - lastTimeSinceStartup < UpdateInterval) return;
    // Moves by one interval, not to the present, so late frames do not lower the average rate.
    lastTimeSinceStartup += UpdateInterval;
    currentValue += NextStep(toValue - currentValue);
    if (onProgress) onProgress(currentValue);
}

void ScoreUpdater::Complete(bool callsCompletion) {
    if (!isUpdatingScore) return;
    isUpdatingScore = false;
    if (callsCompletion && onComplete) onComplete(toValue);
}

}  // namespace Drovane
