#pragma once

#include <cstdint>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/event.h"
#include "game/core/mono_singleton.h"

namespace Drovane::Platform {

// The utility library's trusted time: the host's server time with a ten-minute cache on the device clock
// and asynchronous callbacks. The host answers "requestServerTime" with the message OnTimeSyncCompleted to
// the object named ObjectName (the singleton's own object).
class ServerTimeManager : public Core::MonoSingleton<ServerTimeManager> {
public:
    static constexpr const char* ObjectName = "ServerTimeManager";
    static constexpr const char* AnswerMethod = "OnTimeSyncCompleted";
    static constexpr std::int32_t TimestampCacheInterval = 600;

    using Callback = engine::Delegate<void(bool, std::int32_t)>;

    // Asks the host unless a request is already in flight.
    void RequestServerTimestamp();
    // The host's answer, Unix seconds as decimal text; a text that is not a number counts as 0 (failed).
    void OnTimeSyncCompleted(const std::string& timestamp);

    // Both stamps known and the device clock 0 to 599 seconds past the answer.
    bool IsServerTimestampCached() const;
    // -1 when the cache has expired.
    std::int32_t GetServerTimestamp() const;
    // The same sum without the cache test.
    std::int32_t GetCachedServerTimestamp() const;
    // `callback` (if given) hears (true, now) at once when the cache is valid, else with the next answer;
    // callers waiting together share one host request.
    void GetServeTimestampAsync(Callback callback);

    bool isRequestingNow() const { return isRequesting; }

    bool ReceiveMessage(const std::string& method, const std::string& argument) override;

protected:
    void Start() override;

private:
    void ReportPending(bool ok, std::int32_t timestamp);

    engine::Event<bool, std::int32_t> callbacks;
    std::int32_t lastServerTimestamp = 0;
    std::int32_t lastLocalTimestamp = 0;
    bool isRequesting = false;
};

}  // namespace Drovane::Platform
