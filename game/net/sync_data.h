#pragma once

#include <cstdint>
#include <string>

#include "game/core/mono_singleton.h"
#include "game/foundation/drovane/date_time.h"
#include "game/foundation/server_time_source.h"

// The game's trusted "now": a Unix time obtained from the game's API server, or from the native host (which
// gets it from a server), and advanced by a monotonic stopwatch, so that setting the device clock does not
// move it. When an API base URL is configured (HttpClientBuilder::BaseUrlSetting) the server is asked
// (ApiSynctime) and the host only when that request fails; otherwise the host is asked, and answers
// "syncTimestamp" with the message OnTimestampSynced to the object named ObjectName (the singleton's own
// object). Nothing waits for either answer. The synced time and its stopwatch belong to the process, not to
// one instance: after a scene change the next instance goes on from the same sync. While it lives it is the
// run's server time source.
class SyncData : public Core::MonoSingleton<SyncData>, public Foundation::ServerTimeSource {
public:
    static constexpr const char* ObjectName = "SyncData";
    static constexpr const char* AnswerMethod = "OnTimestampSynced";

    // Asks for the time: the API server when one is configured (Request), else the host; the answer
    // arrives on a later frame.
    void SyncServerTime();
    // The host's answer: Unix seconds as decimal text.
    void OnTimestampSynced(const std::string& time);
    // Re-bases the trusted time on `time` and restarts the stopwatch. An answer of 0 or below leaves the game
    // unsynced; a text that is not a number, or a number beyond the 32-bit range of the time's readers, is
    // ignored (the previous sync stays) and gives false.
    bool SaveTimestampAndWatch(const std::string& time);
    void StartTimeWatch();

    // -1 when not synced (and a new sync is requested); else the synced time plus the stopwatch's seconds,
    // rounded to the nearest second, a half to the even neighbour.
    std::int32_t GetServerTimestamp() override;
    // The same reading without asking for a sync when there is none (state dumps).
    static std::int32_t PeekServerTimestamp();
    // The trusted time as a local date-time; the device's local time while not synced.
    Drovane::DateTime ServerTime();

    static std::int64_t syncedTimestamp();

    // The server-API source: one ApiSynctime request at a time, on this component's object. OnSuccess gets
    // the whole response text; its "data"."ts" is the time. A failed request, an answer without a usable
    // time, and a Request() without a configured server ask the host instead.
    void Request();
    void OnSuccess(const std::string& data);
    void OnError(const std::string& data, int code);

    bool ReceiveMessage(const std::string& method, const std::string& argument) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AskHost();

    bool requesting_ = false;
};
