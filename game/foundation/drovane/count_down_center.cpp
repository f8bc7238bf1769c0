/*
 * Keeps timers in a map by key and lets them report to their listeners, either once a frame from
 * Update or on demand from ForceRefresh. Both go through Notify, which gives the timer a closure
 * that takes it out of the map when it reaches zero. Listeners may start, stop or replace
 * countdowns while they are being called, so the code holds its own copy of the key and a shared
 * pointer to the timer before calling out.
 */
#include "game/foundation/drovane/count_down_center.h"

#include <vector>

#include "game/foundation/drovane/time_util.h"

namespace Drovane {

void CountDownCenter::StartCountDown(std::int32_t seconds, const std::string& key, Action callback) {
    countdownDic[key] = std::make_shared<CountDownTimer>(seconds, std::move(callback));
}

void CountDownCenter::StopCountDown(const std::string& key) {
    countdownDic.erase(key);
}

bool CountDownCenter::AddCountDownAction(const std::string& key, Action callback) {
    auto it = countdownDic.find(key);
    if (it == countdownDic.end()) return false;
    it->second->AddAction(std::move(callback));
    return true;
}

void CountDownCenter::RemoveCountDownAction(const std::string& key, const Action& callback) {
    if (auto it = countdownDic.find(key); it != countdownDic.end()) it->second->RemoveAction(callback);
}

void CountDownCenter::ForceRefresh(const std::string& key) {
    auto it = countdownDic.find(key);
    if (it == countdownDic.end()) return;
    const std::string ownKey = key;  // the caller's text may be a key of the map the listeners change
    std::shared_ptr<CountDownTimer> timer = it->second;
    Notify(ownKey, timer, true);
}

// A timestamp passed in matters only when the countdown is not yet running. With 86400 seconds in
// a day, t = 90000 lies 3600 seconds into its day and starts a countdown of 82800; exactly at
// midnight the countdown is a full day.
void CountDownCenter::JoinOnDayCountDown(Action callback, std::optional<std::int32_t> currentTimestamp) {
    if (AddCountDownAction(onDayCountDownKey, callback)) return;
    const std::int64_t t = currentTimestamp ? *currentTimestamp : TimeUtil::GetCurrentUnixTimeStamp();
    const std::int64_t intoDay = t - Calendar::FloorDiv(t, TimeUtil::SecondsPerDay) * TimeUtil::SecondsPerDay;
    StartCountDown(static_cast<std::int32_t>(TimeUtil::SecondsPerDay - intoDay), onDayCountDownKey,
                   std::move(callback));
}

void CountDownCenter::ExitOnDayCountDown(const Action& callback) {
    RemoveCountDownAction(onDayCountDownKey, callback);
}

void CountDownCenter::Update() {
    // The keys are copied first because a listener that erases an entry could invalidate a live
    // map iterator. A key added during the loop waits for the next frame.
    std::vector<std::string> keys;
    keys.reserve(countdownDic.size());
    for (const auto& entry : countdownDic)
        keys.push_back(entry.first);
    for (const std::string& key : keys) {
        auto it = countdownDic.find(key);
        if (it == countdownDic.end()) continue;  // stopped by a listener earlier in this frame
        std::shared_ptr<CountDownTimer> timer = it->second;
        Notify(key, timer, false);
    }
}

void CountDownCenter::Notify(const std::string& key, const std::shared_ptr<CountDownTimer>& timer,
                             bool force) {
    // The entry is removed before listeners hear 0, so a listener may restart the same key at that
    // moment and the new timer stays.
    timer->NotifyObserver(
        [this, &key, &timer] {
            // Only this timer leaves; the key may hold a newer one by now.
            auto it = countdownDic.find(key);
            if (it != countdownDic.end() && it->second == timer) countdownDic.erase(it);
        },
        force);
}

}  // namespace Drovane
