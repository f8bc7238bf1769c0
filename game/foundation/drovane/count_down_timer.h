#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/clock.h"
#include "game/foundation/drovane/count_down_event.h"

namespace Drovane {

// One countdown: tells its listeners the remaining whole seconds, measured on a monotonic stopwatch started
// when the timer is made (so changing the device clock does not move it), each time that number changes,
// down to 0.
class CountDownTimer {
public:
    using Action = CountDownEvent<int>::Listener;

    CountDownTimer(std::int32_t seconds, Action firstListener);

    std::int32_t TargetTimestamp() const { return targetTimestamp; }
    CountDownEvent<int>& Callback() { return callback; }
    const engine::Stopwatch& Stopwatch() const { return stopwatch; }

    void AddAction(Action action) { callback.AddListener(std::move(action)); }
    void RemoveAction(const Action& action) { callback.RemoveListener(action); }

    // Reports the remaining seconds when they changed since the last report (or always, when forced).
    // At 0 it runs `endCallback` first (the owner lets the timer go there), stops the stopwatch, and then
    // reports 0. A frame that skips several seconds reports only the latest value.
    void NotifyObserver(const std::function<void()>& endCallback, bool forceUpdate = false);

private:
    std::int32_t targetTimestamp;
    CountDownEvent<int> callback;
    std::int32_t calledSeconds;
    engine::Stopwatch stopwatch;
};

}  // namespace Drovane
