/*
 * Estimates the server's clock by pairing the host's last answer with the device time at which it
 * arrived, then adding the device time that has passed since. Start and stale lookups send a
 * request; the answer enters through ReceiveMessage, is parsed, replaces both stamps and releases
 * the waiting callbacks. The stamps are meaningful only as a pair, so they are written together.
 */
#include "game/foundation/drovane/platform/server_time_manager.h"

#include <charconv>
#include <limits>

#include "engine/core/log.h"
#include "game/core/reg.h"
#include "game/foundation/drovane/time_util.h"

namespace Drovane::Platform {
namespace {
// Unix seconds in 32 bits; anything else (empty, not a number, out of range) is 0.
std::int32_t ParseTimestamp(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is not part of the number, so the test against
    // `end` rejects "12.5" or a trailing space. Parsing into 64 bits lets the range test catch
    // 2147483648 instead of wrapping it.
    if (ec != std::errc{} || ptr != end || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        engine::Log::Warning("server time answer is not a Unix time in seconds: '" + text + "'");
        return 0;
    }
    return static_cast<std::int32_t>(value);
}
}  // namespace

void ServerTimeManager::Start() {
    RequestServerTimestamp();
}

bool ServerTimeManager::ReceiveMessage(const std::string& method, const std::string& argument) {
    if (method != AnswerMethod) return false;
    OnTimeSyncCompleted(argument);
    return true;
}

void ServerTimeManager::RequestServerTimestamp() {
    if (isRequesting) return;
    isRequesting = true;
    Core::Reg::PlatformAPI().RequestServerTime();
}

void ServerTimeManager::OnTimeSyncCompleted(const std::string& timestamp) {
    // Cleared before the callbacks run, so that one of them can send a new request.
    isRequesting = false;
    lastServerTimestamp = ParseTimestamp(timestamp);
    lastLocalTimestamp = TimeUtil::GetCurrentUnixTimeStamp();
    // A zero or negative stamp is reported as failure and also leaves the cache invalid, so the
    // next asynchronous caller asks the host again.
    ReportPending(lastServerTimestamp > 0, lastServerTimestamp);
}

bool ServerTimeManager::IsServerTimestampCached() const {
    if (lastServerTimestamp <= 0 || lastLocalTimestamp <= 0) return false;
    // Widened to 64 bits before subtracting, so distant stamps cannot overflow. A device clock set
    // back behind the answer gives a negative age and counts as expired.
    const std::int64_t since =
        static_cast<std::int64_t>(TimeUtil::GetCurrentUnixTimeStamp()) - lastLocalTimestamp;
    return since >= 0 && since < TimestampCacheInterval;
}

std::int32_t ServerTimeManager::GetServerTimestamp() const {
    return IsServerTimestampCached() ? GetCachedServerTimestamp() : -1;
}

std::int32_t ServerTimeManager::GetCachedServerTimestamp() const {
    // With server time 5000 stored at device time 4000, a device time of 4100 gives 5100.
    return lastServerTimestamp + (TimeUtil::GetCurrentUnixTimeStamp() - lastLocalTimestamp);
}

void ServerTimeManager::GetServeTimestampAsync(Callback callback) {
    // Queued before the cache test, so both outcomes deliver it through ReportPending.
    if (callback) callbacks.Add(std::move(callback));
    if (!IsServerTimestampCached()) {
        RequestServerTimestamp();
        return;
    }
    ReportPending(true, GetCachedServerTimestamp());
}

void ServerTimeManager::ReportPending(bool ok, std::int32_t timestamp) {
    // Taken out first: a callback that asks again waits for the next answer instead of being dropped.
    engine::Event<bool, std::int32_t> pending = std::move(callbacks);
    // A moved-from event has no guaranteed content; the assignment makes the list start empty for
    // callbacks added during Invoke.
    callbacks = {};
    pending.Invoke(ok, timestamp);
}

}  // namespace Drovane::Platform
