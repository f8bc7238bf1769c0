#pragma once

#include <cstdint>
#include <functional>

#include "game/foundation/drovane/iupdater.h"

namespace Drovane {

// Counts a displayed integer from one value up to another in about 30 steps per second of real time,
// in steps of a round size that depends on the distance left (see NextStep).
class ScoreUpdater : public IUpdater {
public:
    static constexpr float UpdateInterval = 0.0333f;

    ScoreUpdater(std::int32_t from, std::int32_t to, std::function<void(std::int32_t)> onProgress,
                 std::function<void(std::int32_t)> onComplete);

    bool IsCompleted() const override { return !isUpdatingScore; }
    void Update() override;
    void Complete(bool callsCompletion) override;
    std::int32_t currentValueNow() const { return currentValue; }

    // The next count step for `diff` remaining: all of it up to 29, else 3·m with its last digit 0, where m
    // is 1, 11, 111, ... by the number of digits of the (scaled) distance.
    static std::int32_t NextStep(std::int32_t diff);

private:
    [[maybe_unused]] std::int32_t fromValue;  // kept with the count for inspection in a debugger
    std::int32_t toValue;
    std::function<void(std::int32_t)> onProgress;
    std::function<void(std::int32_t)> onComplete;
    bool isUpdatingScore = true;
    std::int32_t currentValue;
    float lastTimeSinceStartup;
};

}  // namespace Drovane
