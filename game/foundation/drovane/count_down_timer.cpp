/*
 * Turns elapsed stopwatch time into a falling count of whole seconds and passes on only the values
 * that are new.
 */
#include "game/foundation/drovane/count_down_timer.h"

#include <cmath>

namespace Drovane {

// Starting calledSeconds one above the full length makes the first notification report it: for 10
// seconds, remaining 10 is below 11.
CountDownTimer::CountDownTimer(std::int32_t seconds, Action firstListener)
    : targetTimestamp(seconds), calledSeconds(seconds + 1) {
    callback.AddListener(std::move(firstListener));
    stopwatch.Start();
}

void CountDownTimer::NotifyObserver(const std::function<void()>& endCallback, bool forceUpdate) {
    const auto elapsed = static_cast<std::int64_t>(std::floor(stopwatch.ElapsedSeconds()));
    const std::int64_t remaining = targetTimestamp - elapsed;
    if (remaining >= calledSeconds && !forceUpdate) return;
    calledSeconds = remaining < 0 ? 0 : static_cast<std::int32_t>(remaining);
    if (remaining <= 0) {
        if (endCallback) endCallback();
        stopwatch.Stop();
    }
    callback.Invoke(calledSeconds);
}

}  // namespace Drovane
