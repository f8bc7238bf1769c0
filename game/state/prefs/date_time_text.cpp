/*
 * Turns moments into text with a UTC offset and back, and supplies the current time from a
 * replaceable source. Parse sends text that carries an offset through timegm and text without one
 * through mktime, so the device's zone affects just the second kind. PrefsClock's two methods
 * share one source, and an empty source means the system clock.
 */
#include "game/state/prefs/date_time_text.h"

#include <cstdio>
#include <ctime>

#include "engine/core/process_state.h"

namespace DateTimeText {

std::string Format(DateTime moment) {
    std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&t, &local);
    long offset = local.tm_gmtoff;
    char sign = offset < 0 ? '-' : '+';
    // The sign is kept apart so that the divisions give positive parts: -12600 seconds becomes
    // '-', 3 hours and 30 minutes.
    if (offset < 0) offset = -offset;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d %c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign,
                  offset / 3600, (offset % 3600) / 60);
    return buf;
}

std::optional<DateTime> Parse(const std::string& text) {
    int y, mo, d, h, mi, s, n = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &n) != 6)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    std::string rest = text.substr(static_cast<std::size_t>(n));
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    if (rest.empty()) {
        // -1 makes mktime work out whether daylight saving held at that date.
        tm.tm_isdst = -1;
        std::time_t t = std::mktime(&tm);
        if (t == static_cast<std::time_t>(-1)) return std::nullopt;
        return std::chrono::system_clock::from_time_t(t);
    }
    char sign = 0;
    int oh = 0, om = 0, m = 0;
    // m must reach the end of rest, so text after the offset is refused.
    if (std::sscanf(rest.c_str(), " %c%2d:%2d%n", &sign, &oh, &om, &m) != 3 || (sign != '+' && sign != '-') ||
        static_cast<std::size_t>(m) != rest.size() || oh > 14 || om > 59)
        return std::nullopt;
    // 13:45:10 +02:00 is first taken as 13:45:10 UTC, then 7200 seconds come off to give 11:45:10.
    std::time_t utc = timegm(&tm);
    long offset = (oh * 3600L + om * 60L) * (sign == '-' ? -1 : 1);
    return std::chrono::system_clock::from_time_t(utc - offset);
}

}  // namespace DateTimeText

namespace {
engine::ProcessLocal<std::function<DateTime()>>& Source() {
    static engine::ProcessLocal<std::function<DateTime()>> source;
    return source;
}
}  // namespace

DateTime PrefsClock::Now() {
    auto& source = *Source();
    return source ? source() : std::chrono::system_clock::now();
}

void PrefsClock::SetNowSource(std::function<DateTime()> source) {
    *Source() = std::move(source);
}
