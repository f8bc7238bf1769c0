/*
 * Answers questions about time from the device clock, and takes the server time from the
 * registered ServerTimeSource. The same-day and week-number answers turn a timestamp in seconds
 * into a local calendar date first, while the UTC test compares day numbers alone. Nothing is kept
 * between calls.
 */
#include "game/foundation/time_util.h"

#include <cmath>
#include <cstdio>

#include "engine/core/clock.h"
#include "game/core/services.h"
#include "game/foundation/server_time_source.h"

namespace Foundation {
namespace {
Drovane::CivilTime LocalCivil(std::int64_t timestamp) {
    return DateTime::FromUnixMicros(timestamp * 1000000, DateTimeKind::Local).Civil();
}
}  // namespace

double TimeUtil::GetCurrentUnixTimeStampMil() {
    return engine::DeviceClock::UnixSeconds() * 1000.0;
}

std::string TimeUtil::GetCurrentUnixTimeStampStr() {
    // Rounding can run a second ahead of GetCurrentUnixTimeStamp, which drops the fraction: 10.7
    // gives "11" here and 10 there.
    const double rounded = Drovane::TimeUtil::RoundHalfEven(engine::DeviceClock::UnixSeconds());
    return std::to_string(static_cast<long long>(rounded));
}

std::int32_t TimeUtil::GetServerTimestamp() {
    ServerTimeSource* source = Core::Services::Get<ServerTimeSource>();
    return source ? source->GetServerTimestamp() : -1;
}

std::int32_t TimeUtil::SecondsToTomorrow() {
    const DateTime now = DateTime::Now();
    const Drovane::CivilTime c = now.Civil();
    const DateTime midnight = DateTime::FromCivil(c.year, c.month, c.day + 1, 0, 0, 0, DateTimeKind::Local);
    return static_cast<std::int32_t>(std::trunc(midnight.UnixSeconds() - now.UnixSeconds()));
}

DateTime TimeUtil::UnixTimeStampToDateTime(double unixTimeStamp) {
    return UnixTimeStampToDateTimeUTC(unixTimeStamp).ToLocalTime();
}

std::int32_t TimeUtil::ConverToUnixTimestamp(const DateTime& date) {
    return static_cast<std::int32_t>(date.UnixSecondsTruncated());
}

int TimeUtil::GetCurrentWeekOfYear() {
    return GetCurrentWeekOfYear(GetCurrentUnixTimeStamp());
}

int TimeUtil::GetCurrentWeekOfYear(std::int64_t time) {
    const Drovane::CivilTime c = LocalCivil(time);
    const std::int64_t jan1 = Drovane::Calendar::DaysFromCivil(c.year, 1, 1);
    // Day 0, 1 January 1970, was a Thursday, so adding 4 makes Sunday 0; the second modulo keeps
    // years before 1970 from going negative. 2024 starts on a Monday (1): 6 January gives (5 + 1)
    // / 7 + 1 = 1, and Sunday 7 January gives 2.
    const int jan1DayOfWeek = static_cast<int>(((jan1 + 4) % 7 + 7) % 7);
    return (c.dayOfYear - 1 + jan1DayOfWeek) / 7 + 1;
}

bool TimeUtil::IsSameDay(std::int64_t a, std::int64_t b) {
    const Drovane::CivilTime ca = LocalCivil(a), cb = LocalCivil(b);
    return ca.year == cb.year && ca.dayOfYear == cb.dayOfYear;
}

bool TimeUtil::IsSameDayUTC(std::int64_t a, std::int64_t b) {
    // Floor division keeps times before 1970 apart: -1 falls in day -1, where plain division would
    // put it in day 0.
    return Drovane::Calendar::FloorDiv(a, 86400) == Drovane::Calendar::FloorDiv(b, 86400);
}

bool TimeUtil::IsLater(double a, double b) {
    return Drovane::TimeUtil::IsLater(UnixTimeStampToDateTime(a), UnixTimeStampToDateTime(b));
}

std::string TimeUtil::TimeFormatInHrsMin(std::int64_t seconds) {
    // Hours do not wrap at a day and leftover seconds are dropped: 90061 gives "25:01".
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds / 60 - hours * 60;
    char buffer[48];
    const int n = std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(hours),
                                static_cast<long long>(minutes));
    return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace Foundation
