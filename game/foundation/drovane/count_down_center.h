#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/core/mono_single_generator.h"
#include "game/foundation/drovane/count_down_timer.h"

namespace Drovane {

// Named countdowns, advanced every frame. Each reports its remaining whole seconds to its listeners once
// per second down to 0 and is then gone; a stopped or finished key can be started again. One shared
// countdown runs to the next midnight UTC.
class CountDownCenter : public Core::MonoSingleGenerator<CountDownCenter> {
public:
    using Action = CountDownTimer::Action;
    static constexpr const char* onDayCountDownKey = "one_day_count_down";

    // The one center, made on first use on a persistent object.
    static CountDownCenter* DefaultCenter() { return GetMonoEntity(); }

    // Replaces any timer already under `key`, with its listeners.
    void StartCountDown(std::int32_t seconds, const std::string& key, Action callback);
    // Removes the timer without a final report.
    void StopCountDown(const std::string& key);
    // False when no timer runs under `key`.
    bool AddCountDownAction(const std::string& key, Action callback);
    void RemoveCountDownAction(const std::string& key, const Action& callback);
    // Reports the timer now, even if its value has not changed.
    void ForceRefresh(const std::string& key);

    // Adds `callback` to the midnight countdown, starting it when it is not running: its length is the
    // seconds from `currentTimestamp` (else the device's Unix time now) to the next midnight UTC.
    void JoinOnDayCountDown(Action callback, std::optional<std::int32_t> currentTimestamp = std::nullopt);
    void ExitOnDayCountDown(const Action& callback);

    bool HasCountDown(const std::string& key) const { return countdownDic.count(key) != 0; }

protected:
    void Update() override;

private:
    void Notify(const std::string& key, const std::shared_ptr<CountDownTimer>& timer, bool force);

    // Shared so that a timer outlives its removal while it is still reporting.
    std::map<std::string, std::shared_ptr<CountDownTimer>> countdownDic;
};

}  // namespace Drovane
