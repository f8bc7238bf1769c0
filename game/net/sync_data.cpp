/*
 * Obtains a Unix time from the API server or the host and lets a stopwatch carry it forward. Text
 * from either source ends in SaveTimestampAndWatch, which checks it and re-bases the state that
 * the readings share. A server answer is decoded and parsed as JSON before that, and the host is
 * asked when decoding, parsing or the time value fails. Readings never wait: they use the last
 * sync or report that there is none.
 */
#include "game/net/sync_data.h"

#include <charconv>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/core/reg.h"
#include "game/core/run_local.h"
#include "game/core/services.h"
#include "game/foundation/drovane/time_util.h"
#include "game/foundation/time_util.h"
#include "game/net/api_synctime.h"

namespace {
// syncedTimestamp is 0 until the first sync, and the readers take 0 or below as not synced.
struct TrustedTime {
    std::int64_t syncedTimestamp = 0;
    engine::Stopwatch stopwatch;
};

TrustedTime& Trusted() {
    static Core::RunLocal<TrustedTime> state;
    return *state;
}
}  // namespace

void SyncData::Awake() {
    Core::Services::Join<Foundation::ServerTimeSource>(*this);
}

void SyncData::OnDestroy() {
    Core::Services::Leave<Foundation::ServerTimeSource>(this);
}

void SyncData::Start() {
    SyncServerTime();
}

bool SyncData::ReceiveMessage(const std::string& method, const std::string& argument) {
    if (method != AnswerMethod) return false;
    OnTimestampSynced(argument);
    return true;
}

void SyncData::SyncServerTime() {
    if (HttpClientBuilder::ConfiguredBaseUrl().empty())
        AskHost();
    else
        Request();
}

void SyncData::AskHost() {
    Core::Reg::PlatformAPI().SyncTime();
}

void SyncData::OnTimestampSynced(const std::string& time) {
    engine::Log::Info("On server time synced: " + time);
    SaveTimestampAndWatch(time);
}

bool SyncData::SaveTimestampAndWatch(const std::string& time) {
    std::int64_t value = 0;
    const char* end = time.data() + time.size();
    // from_chars stops at the first character that does not fit: "123abc" yields 123 with ptr
    // short of the end, so ptr is tested too. Empty text fails through ec.
    auto [ptr, ec] = std::from_chars(time.data(), end, value);
    if (ec != std::errc{} || ptr != end) {
        engine::Log::Warning("server time '" + time + "' is not a number; the trusted time is unchanged");
        return false;
    }
    // Both checks come before anything is stored, so a refused answer leaves the time and its
    // stopwatch as they were.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        engine::Log::Warning("server time '" + time +
                             "' is beyond the 32-bit range; the trusted time is unchanged");
        return false;
    }
    // The time and the stopwatch must change together. With 60 seconds still on the stopwatch, a
    // new time of 1000 would read as 1060.
    Trusted().syncedTimestamp = value;
    StartTimeWatch();
    return true;
}

void SyncData::StartTimeWatch() {
    Trusted().stopwatch.Restart();
}

std::int64_t SyncData::syncedTimestamp() {
    return Trusted().syncedTimestamp;
}

std::int32_t SyncData::GetServerTimestamp() {
    const std::int32_t now = PeekServerTimestamp();
    // This call still returns -1; a later one sees the result. On the server path requesting_
    // keeps repeated calls from piling up requests.
    if (now == -1) SyncServerTime();
    return now;
}

std::int32_t SyncData::PeekServerTimestamp() {
    const TrustedTime& t = Trusted();
    if (t.syncedTimestamp <= 0) return -1;
    // Synced at 1000 with 2.5 seconds elapsed, this is 1002.5 and rounds to 1002; with 3.5
    // elapsed, 1003.5 rounds to 1004.
    const double now = static_cast<double>(t.syncedTimestamp) + t.stopwatch.ElapsedSeconds();
    // A sync near the end of the 32-bit range does not run past it.
    return static_cast<std::int32_t>(
        std::min<double>(Drovane::TimeUtil::RoundHalfEven(now), std::numeric_limits<std::int32_t>::max()));
}

Drovane::DateTime SyncData::ServerTime() {
    // Tested before GetServerTimestamp, whose -1 would otherwise turn into a date just before
    // 1970. No sync is requested on this path.
    if (Trusted().syncedTimestamp <= 0) return Drovane::DateTime::Now();
    // Widened before the multiplication: in 32 bits the microseconds would overflow from 2148
    // seconds on.
    return Drovane::DateTime::FromUnixMicros(static_cast<std::int64_t>(GetServerTimestamp()) * 1000000,
                                             Drovane::DateTimeKind::Local);
}

void SyncData::Request() {
    if (requesting_) return;
    if (HttpClientBuilder::ConfiguredBaseUrl().empty()) {
        OnError("no API server is configured", 0);
        return;
    }
    // Set before the request starts, so that a handler that ran during api->Request() would have
    // the last word on the flag.
    requesting_ = true;
    auto api = std::make_shared<ApiSynctime>(gameObject());
    // The handlers hold this reference instead of a bare pointer, and an answer that finds it
    // empty is dropped.
    engine::Ref<SyncData> self(this);
    api->OnSuccess = [self](const std::string& data) {
        if (!self) return;
        self->requesting_ = false;
        self->OnSuccess(data);
    };
    api->OnError = [self](const std::string& data, int code) {
        if (!self) return;
        self->requesting_ = false;
        self->OnError(data, code);
    };
    api->Request();
}

void SyncData::OnSuccess(const std::string& data) {
    const std::string text = Core::Reg::PlatformAPI().eud(data);
    if (text.empty()) {
        engine::Log::Warning("server time response could not be decoded; asking the host");
        AskHost();
        return;
    }
    // No callback and no exceptions: malformed text comes back as a discarded value, tested next.
    const nlohmann::json response = nlohmann::json::parse(text, nullptr, false);
    if (response.is_discarded() || !response.is_object()) {
        engine::Log::Warning("server time response is not a JSON object; asking the host");
        AskHost();
        return;
    }
    auto dataMember = response.find("data");
    if (dataMember == response.end()) return;
    auto ts = dataMember->find("ts");  // end() as well when "data" is not an object
    bool synced = false;
    // The time may be a JSON string or an integer. dump() writes the integer as decimal text, so
    // both forms pass the same checks; a number with a fraction matches neither branch.
    if (ts != dataMember->end() && ts->is_string())
        synced = SaveTimestampAndWatch(ts->get<std::string>());
    else if (ts != dataMember->end() && ts->is_number_integer())
        synced = SaveTimestampAndWatch(ts->dump());
    if (!synced) {
        engine::Log::Warning("server time response has no usable \"ts\" in \"data\"; asking the host");
        AskHost();
    }
}

void SyncData::OnError(const std::string& data, int code) {
    engine::Log::Warning("server time request failed (" + std::to_string(code) + "): " + data +
                         "; asking the host");
    AskHost();
}
