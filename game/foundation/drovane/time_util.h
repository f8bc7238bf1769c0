#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/drovane/date_time.h"

namespace Drovane {

// Unix timestamps, calendar comparisons and the short texts in which the interface shows time. A Unix
// timestamp is whole seconds since 1970-01-01 00:00:00 UTC. The device time is engine::DeviceClock (tests
// pin it); local time is the process's time zone (TZ).
class TimeUtil {
public:
    static constexpr std::int32_t SecondsPerDay = 86400;

    // The device clock now, in whole seconds (fraction dropped).
    static std::int32_t GetCurrentUnixTimeStamp();
    // Milliseconds from 1970-01-01 00:00 to now, both read on the local wall clock.
    static std::int64_t GetMillionSeconds();

    static DateTime UnixTimeStampToDateTimeUTC(double unixTimeStamp);

    // Same UTC calendar day; true when either timestamp is negative (an unknown time counts as today).
    static bool IsSameDay(std::int64_t a, std::int64_t b);
    // Weeks begin on Sunday at 08:00 UTC.
    static bool IsSameWeek(std::int64_t a, std::int64_t b);
    // Whether `date`'s calendar day (in its own kind) is after `lastDate`'s.
    static bool IsLater(const DateTime& date, const DateTime& lastDate);
    // Calendar days from `start` to `end`; across years the part before end's year is counted from start's
    // month and day in end's year (29 February counts as 28 February in a year without it).
    static std::int64_t CalculateDays(const DateTime& end, const DateTime& start);

    // "mm:ss"; minutes may run past 99.
    static std::string TimeFormatInMinSec(double timeLeft);
    // "hh:mm:ss".
    static std::string TimeFormatInHrsMinSec(std::int64_t seconds);
    // "hh:mm:ss" up to a day, else "{days}d {hours}h".
    static std::string TimeFormatDayOrInHrsMinSec(std::int64_t seconds);
    // "{n} hour(s)" below 25 hours, else "{n} day(s)".
    static std::string TimeFormatDaysOrHours(std::int64_t seconds);
    // "March,2th,2025" and "March,2th", from the UTC date.
    static std::string TimeFormatInYearMonthDay(std::int64_t timeStamp);
    static std::string TimeFormatInMonthDay(std::int64_t timeStamp);

    // English month name, 1 = "January".
    static const char* MonthName(int month);
    // Rounds to the nearest integer, a half to the even neighbour.
    static double RoundHalfEven(double value);
};

}  // namespace Drovane
