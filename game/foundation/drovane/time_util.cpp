/*
 * Compares Unix times and dates by calendar unit and turns durations and dates into display text.
 * The Unix comparisons reduce a timestamp to a whole day number by floor division, while the
 * DateTime comparisons read civil year and day fields. The text methods split seconds into units
 * and share the padding, rounding and month name helpers.
 */
#include "game/foundation/drovane/time_util.h"

#include <cmath>
#include <cstdio>

#include "engine/core/clock.h"

namespace Drovane {
namespace {
// "{0:00}": at least two digits; a negative number keeps its sign in front.
std::string Pad2(std::int64_t value) {
    char buffer[32];
    // The sign is written separately so that the padding applies to the digits: -5 becomes "-05".
    const int n = value < 0 ? std::snprintf(buffer, sizeof buffer, "-%02lld", static_cast<long long>(-value))
                            : std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return std::string(buffer, static_cast<std::size_t>(n));
}

// The Sunday (as days since the epoch) that starts the week of `timestamp`, weeks beginning 08:00 UTC.
std::int64_t WeekStart(std::int64_t timestamp) {
    // Shifting by eight hours makes the day number change at 08:00 UTC. Floor division keeps this
    // right before the epoch: timestamp 0 falls in day -1.
    const std::int64_t day = Calendar::FloorDiv(timestamp - 8 * 3600, 86400);
    // Day 0 was a Thursday, so adding 4 makes Sunday 0. The second modulo lifts negative
    // remainders into 0 to 6: day -1 gives 3, a Wednesday, and its week starts at day -4.
    const std::int64_t dayOfWeek = ((day + 4) % 7 + 7) % 7;
    return day - dayOfWeek;
}
}  // namespace

double TimeUtil::RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    // An exact half goes to whichever neighbour is even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::int32_t TimeUtil::GetCurrentUnixTimeStamp() {
    return static_cast<std::int32_t>(std::trunc(engine::DeviceClock::UnixSeconds()));
}

std::int64_t TimeUtil::GetMillionSeconds() {
    const double wall = DateTime::Now().WallSeconds();
    return static_cast<std::int64_t>(std::trunc(wall * 1000.0));
}

DateTime TimeUtil::UnixTimeStampToDateTimeUTC(double unixTimeStamp) {
    return DateTime::FromUnixSeconds(unixTimeStamp, DateTimeKind::Utc);
}

bool TimeUtil::IsSameDay(std::int64_t a, std::int64_t b) {
    if (a < 0 || b < 0) return true;
    return Calendar::FloorDiv(a, 86400) == Calendar::FloorDiv(b, 86400);
}

bool TimeUtil::IsSameWeek(std::int64_t a, std::int64_t b) {
    return WeekStart(a) == WeekStart(b);
}

bool TimeUtil::IsLater(const DateTime& date, const DateTime& lastDate) {
    const CivilTime d = date.Civil(), last = lastDate.Civil();
    // The day of the year counts only when the years match, and the time of day plays no part, so
    // two times on one date are not later than each other.
    return d.year > last.year || (d.year == last.year && d.dayOfYear > last.dayOfYear);
}

std::int64_t TimeUtil::CalculateDays(const DateTime& end, const DateTime& start) {
    const CivilTime e = end.Civil(), s = start.Civil();
    // Negative when `end` is the earlier date; times of day are ignored here.
    if (e.year == s.year) return e.dayOfYear - s.dayOfYear;
    // Start's month and day in end's year, at midnight on start's wall clock.
    const int day = std::min(s.day, Calendar::DaysInMonth(e.year, s.month));
    // Splits the span at start's date moved into end's year. From midnight on 31 December 2023 to
    // 2 January 2024 the moved date is day 366 of 2024, 366 days after start, so the result is 2 -
    // 366 + 366 = 2.
    const std::int64_t formedDays = Calendar::DaysFromCivil(e.year, s.month, day);
    const int formedDayOfYear = static_cast<int>(formedDays - Calendar::DaysFromCivil(e.year, 1, 1) + 1);
    const double fromStart = (static_cast<double>(formedDays) * 86400.0 - start.WallSeconds()) / 86400.0;
    return static_cast<std::int64_t>(
        std::trunc(static_cast<double>(e.dayOfYear - formedDayOfYear) + fromStart));
}

std::string TimeUtil::TimeFormatInMinSec(double timeLeft) {
    const double minutes = std::floor(timeLeft / 60.0);
    // Fractions are dropped, not rounded: 125.9 seconds shows "02:05", and the last second of a
    // countdown shows "00:00".
    const double seconds = std::floor(timeLeft - minutes * 60.0);
    return Pad2(static_cast<std::int64_t>(minutes)) + ":" + Pad2(static_cast<std::int64_t>(seconds));
}

std::string TimeUtil::TimeFormatInHrsMinSec(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600;
    // Total minutes less those already in the hours: 3725 seconds gives 62 - 60 = 2, hence
    // "01:02:05".
    const std::int64_t minutes = seconds / 60 - hours * 60;
    return Pad2(hours) + ":" + Pad2(minutes) + ":" + Pad2(seconds % 60);
}

std::string TimeUtil::TimeFormatDayOrInHrsMinSec(std::int64_t seconds) {
    // Exactly one day still reads "24:00:00".
    if (seconds <= SecondsPerDay) return TimeFormatInHrsMinSec(seconds);
    const std::int64_t days = Calendar::FloorDiv(seconds, SecondsPerDay);
    // Half hours round to even, so 95400 seconds, a day and 2.5 hours, reads "1d 2h".
    const double hours = RoundHalfEven(static_cast<double>(seconds - days * SecondsPerDay) / 3600.0);
    return std::to_string(days) + "d " + std::to_string(static_cast<std::int64_t>(hours)) + "h";
}

std::string TimeUtil::TimeFormatDaysOrHours(std::int64_t seconds) {
    if (seconds < 90000) return std::to_string(seconds / 3600) + (seconds < 7200 ? " hour" : " hours");
    // Whole hours are taken first, then rounded to days: 25 hours gives "1 day" and 36 hours, or
    // 1.5 days, gives "2 days".
    const auto days = static_cast<std::int64_t>(RoundHalfEven(static_cast<double>(seconds / 3600) / 24.0));
    return std::to_string(days) + (days < 2 ? " day" : " days");
}

std::string TimeUtil::TimeFormatInYearMonthDay(std::int64_t timeStamp) {
    const CivilTime c = UnixTimeStampToDateTimeUTC(static_cast<double>(timeStamp)).Civil();
    return std::string(MonthName(c.month)) + "," + std::to_string(c.day) + "th," + std::to_string(c.year);
}

std::string TimeUtil::TimeFormatInMonthDay(std::int64_t timeStamp) {
    const CivilTime c = UnixTimeStampToDateTimeUTC(static_cast<double>(timeStamp)).Civil();
    return std::string(MonthName(c.month)) + "," + std::to_string(c.day) + "th";
}

const char* TimeUtil::MonthName(int month) {
    static constexpr const char* names[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    // A month outside 1 to 12 still yields a valid pointer, since callers build a std::string from
    // it and null would be undefined behaviour.
    return month >= 1 && month <= 12 ? names[month - 1] : "";
}

}  // namespace Drovane
